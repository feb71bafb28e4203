/*
 * Tests the magic wand and its settings panel. The tool part presses on a Document that holds a
 * black square on white and reads the result from the document's selection; the overlay and paint
 * counters show that the tool draws nothing itself. An environment needs its doc set for a
 * selection to be made, which one test leaves out on purpose. The panel part checks the defaults,
 * the limits and when settingsChanged is sent.
 */
#include "Document.h"
#include "MagicWandSettingsWidget.h"
#include "MagicWandTool.h"
#include "ToolDriver.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

class TestMagicWand : public QObject
{
    Q_OBJECT
private slots:
    void otherButtonsDoNothing_data();
    void otherButtonsDoNothing();
    void clickSelectsRegionAndDrawsNothing();
    void withoutDocumentNothingHappens();
    void panelDefaultsAndSignals();
};

namespace {
// White with a black square at (4, 2), 6 x 5.
QImage squareImage()
{
    QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, so painting has finished
    // before the image is returned.
    QPainter(&image).fillRect(QRect(4, 2, 6, 5), Qt::black);
    return image;
}
} // namespace

void TestMagicWand::otherButtonsDoNothing_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("point");
    // (2, 2) lies inside the image, so in these two rows it is the button alone that rules out a
    // selection.
    QTest::newRow("right") << int(Qt::RightButton) << QPoint(2, 2);
    QTest::newRow("middle") << int(Qt::MiddleButton) << QPoint(2, 2);
    // Columns run from 0 to 19, so x = 20 is the first one past the right edge.
    QTest::newRow("left beside the image") << int(Qt::LeftButton) << QPoint(20, 2);
    QTest::newRow("left above the image") << int(Qt::LeftButton) << QPoint(2, -3);
}

void TestMagicWand::otherButtonsDoNothing()
{
    QFETCH(int, button);
    QFETCH(QPoint, point);
    Document document(squareImage());
    MagicWandTool tool;
    FakeToolEnvironment env(document.paintDevice());
    env.doc = &document;
    tool.mousePress(env, point, Qt::MouseButton(button));
    QVERIFY(!document.hasSelection());
    QCOMPARE(env.overlaidCount, 0);
}

void TestMagicWand::clickSelectsRegionAndDrawsNothing()
{
    Document document(squareImage());
    // A copy with its own pixels, so nothing painted into the document could reach it before the
    // comparison at the end.
    const QImage untouched = document.image().copy();
    MagicWandTool tool;
    FakeToolEnvironment env(document.paintDevice());
    env.doc = &document;
    // (5, 4) is inside the square, so the selection must be exactly the square's rectangle.
    tool.mousePress(env, QPoint(5, 4), Qt::LeftButton);
    QCOMPARE(document.selection().boundingRect(), QRect(4, 2, 6, 5));
    // Shift adds the white area around it: everything.
    env.keys = Qt::ShiftModifier;
    tool.mousePress(env, QPoint(0, 0), Qt::LeftButton);
    QCOMPARE(document.selection().boundingRect(), QRect(0, 0, 20, 10));
    // The region becomes the document's selection, whose outline the canvas draws.
    QCOMPARE(env.overlaidCount, 0);
    QCOMPARE(env.paintedCount, 0);
    QCOMPARE(document.image(), untouched);
}

void TestMagicWand::withoutDocumentNothingHappens()
{
    QImage image = squareImage();
    MagicWandTool tool;
    // The environment has an image to paint on but no document, so there is nowhere to put a
    // selection.
    FakeToolEnvironment env(&image);
    tool.mousePress(env, QPoint(3, 3), Qt::LeftButton);
    QCOMPARE(env.overlaidCount, 0);
    QCOMPARE(image, squareImage());
}

void TestMagicWand::panelDefaultsAndSignals()
{
    MagicWandSettingsWidget panel;
    QCOMPARE(panel.objectName(), QString("MagicWandSettingsWidget"));
    QCOMPARE(panel.tolerance(), 0);
    QCOMPARE(panel.matchAll(), false);
    // The controls are looked up by object name, so renaming them in the panel breaks this test.
    auto *spinBox = panel.findChild<QSpinBox *>("toleranceSpinBox");
    auto *checkBox = panel.findChild<QCheckBox *>("colorCheckBox");
    // QVERIFY leaves the test on failure, so the pointers below are not used when a control was
    // not found.
    QVERIFY(spinBox && checkBox);
    QCOMPARE(spinBox->minimum(), 0);
    QCOMPARE(spinBox->maximum(), 100);
    QCOMPARE(checkBox->text(), QString("Color"));

    QSignalSpy changed(&panel, &MagicWandSettingsWidget::settingsChanged);
    spinBox->setValue(30);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(panel.tolerance(), 30);
    // The spin box limits 250 to its maximum of 100. That is still a change from 30, so it sends
    // the second signal and the click below the third.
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
