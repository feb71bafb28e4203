/*
 * Checks that a left press inside the image makes the wand emit one request with the point, the
 * tolerance and the match-all flag, and that it neither paints nor shows an overlay. Each tool
 * test connects its listeners before the press, because the outcome is visible only through
 * signals and pixels. The last test takes the settings panel alone, from its defaults to the
 * changes it reports.
 */
#include "MagicWandSettingsWidget.h"
#include "MagicWandTool.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

// What the tool showed through `overlaid`.
struct Overlay
{
    QPaintDevice *device;
    QImage image;
    QPainter::CompositionMode mode;
};

// The list is captured by reference, so it has to stay alive for as long as the tool may still
// emit.
void recordOverlays(MagicWandTool &tool, QList<Overlay> &overlays)
{
    QObject::connect(
        &tool, &Tool::overlaid, &tool,
        [&overlays](QPaintDevice *device, QImage image, QPainter::CompositionMode mode) {
            overlays.append({device, image, mode});
        });
}

} // namespace

class TestMagicWand : public QObject
{
    Q_OBJECT
private slots:
    void otherButtonsDoNothing_data();
    void otherButtonsDoNothing();
    void clickSendsSettingsAndDrawsNothing();
    void withoutPaintDeviceOnlyAsks();
    void panelDefaultsAndSignals();
};

void TestMagicWand::otherButtonsDoNothing_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("point");
    QTest::newRow("right") << int(Qt::RightButton) << QPoint(2, 2);
    QTest::newRow("middle") << int(Qt::MiddleButton) << QPoint(2, 2);
    // The image is 20 pixels wide, so its columns run from 0 to 19 and x = 20 is the first one
    // outside.
    QTest::newRow("left beside the image") << int(Qt::LeftButton) << QPoint(20, 2);
    QTest::newRow("left above the image") << int(Qt::LeftButton) << QPoint(2, -3);
}

void TestMagicWand::otherButtonsDoNothing()
{
    QFETCH(int, button);
    QFETCH(QPoint, point);
    QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    MagicWandTool tool;
    tool.setPaintDevice(&image);
    QSignalSpy selectSpy(&tool, &MagicWandTool::selectPrimaryColor);
    QList<Overlay> overlays;
    recordOverlays(tool, overlays);
    // The tool has an image here, so a silent press can only come from the button or the point.
    tool.mousePress(point, Qt::MouseButton(button));
    QCOMPARE(selectSpy.count(), 0);
    QCOMPARE(overlays.size(), 0);
}

void TestMagicWand::clickSendsSettingsAndDrawsNothing()
{
    QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QImage untouched = image.copy();
    MagicWandTool tool;
    tool.setTolerance(42);
    tool.setMatchAll(true);
    tool.setPaintDevice(&image);
    QList<QVariantList> asked;
    connect(&tool, &MagicWandTool::selectPrimaryColor, this,
            [&](QPoint point, int tolerance, bool matchAll) {
                // Packing the arguments into one row lets a single comparison check their values
                // and their order.
                asked << QVariantList{point, tolerance, matchAll};
            });
    QList<Overlay> overlays;
    recordOverlays(tool, overlays);
    tool.mousePress(QPoint(5, 4), Qt::LeftButton);

    QCOMPARE(asked.size(), 1);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    QCOMPARE(asked.first(), (QVariantList{QPoint(5, 4), 42, true}));
    // The region becomes the document's selection, whose outline the canvas draws.
    QCOMPARE(overlays.size(), 0);
    QCOMPARE(image, untouched);
}

// With no image there are no bounds to test the point against, and the press still sends its
// request.
void TestMagicWand::withoutPaintDeviceOnlyAsks()
{
    MagicWandTool tool;
    QSignalSpy selectSpy(&tool, &MagicWandTool::selectPrimaryColor);
    QList<Overlay> overlays;
    recordOverlays(tool, overlays);
    tool.mousePress(QPoint(3, 3), Qt::LeftButton);
    QCOMPARE(selectSpy.count(), 1);
    QCOMPARE(overlays.size(), 0);
}

void TestMagicWand::panelDefaultsAndSignals()
{
    MagicWandSettingsWidget panel;
    QCOMPARE(panel.objectName(), QString("MagicWandSettingsWidget"));
    QCOMPARE(panel.tolerance(), 0);
    QCOMPARE(panel.matchAll(), false);
    auto *spinBox = panel.findChild<QSpinBox *>("toleranceSpinBox");
    auto *checkBox = panel.findChild<QCheckBox *>("colorCheckBox");
    // findChild gives null for an unknown name or type, so this stops the test before either
    // pointer is used.
    QVERIFY(spinBox && checkBox);
    QCOMPARE(spinBox->minimum(), 0);
    QCOMPARE(spinBox->maximum(), 100);
    QCOMPARE(checkBox->text(), QString("Color"));

    QSignalSpy changed(&panel, &MagicWandSettingsWidget::settingsChanged);
    spinBox->setValue(30);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(panel.tolerance(), 30);
    // The spin box clamps 250 to its maximum of 100. Going from 30 to 100 is a second change, and
    // the click below makes the third.
    spinBox->setValue(250);
    QCOMPARE(panel.tolerance(), 100);
    checkBox->click();
    QCOMPARE(changed.count(), 3);
    QVERIFY(panel.matchAll());
    // Only a user's click counts; a programmatic check is not a change of settings.
    checkBox->setChecked(false);
    QCOMPARE(changed.count(), 3);
}

QTEST_MAIN(TestMagicWand)
#include "tst_magicwand.moc"
