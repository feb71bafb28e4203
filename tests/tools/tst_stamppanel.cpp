/*
 * Checks the stamp's settings panel first on its own, for start values, change signals and the
 * enabling of the step slider, and then inside a main window. There, choosing a tool shows or
 * hides the panel, and a changed control must reach the stamp held by ToolManager. That last path
 * is proved by results, the cursor's size and the stamped pixels, since the test reads no settings
 * back from the tool. Controls are found by object name, so renaming one breaks these tests.
 */
#include "MainWindow.h"
#include "StampSettingsWidget.h"
#include "StampTool.h"
#include "ToolDriver.h"
#include "ToolManager.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QKeyEvent>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

namespace {

// Searches all descendants for both type and name. A missing widget ends the whole run through
// qFatal, so callers use the result without a null check.
template <class T> T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

} // namespace

// The stamp's panel, and its values reaching the one stamp through the main window.
class TestStampPanel : public QObject
{
    Q_OBJECT

private slots:
    void startValues();
    void everyControlSignals();
    void fixedEnablesStepAfterSignal();
    void panelShownOnlyForStamp();
    void valuesReachStampWithoutDocument();
};

void TestStampPanel::startValues()
{
    StampSettingsWidget panel;
    QCOMPARE(panel.objectName(), QStringLiteral("StampSettingsWidget"));
    QCOMPARE(panel.radius(), 32);
    QCOMPARE(panel.pressure(), 10);
    QCOMPARE(panel.step(), 1);
    QVERIFY(!panel.fixed());
    QVERIFY(!panel.precise());
    QVERIFY(!panel.diffuse());
    // The step slider starts disabled because the fixed mode starts off.
    QVERIFY(!child<QSlider>(&panel, "stepSlider")->isEnabled());
    QCOMPARE(child<QSlider>(&panel, "pressureSlider")->minimum(), 1);
    QCOMPARE(child<QSlider>(&panel, "stepSlider")->maximum(), 99);
    // Large enough for a 12-megapixel photo.
    QCOMPARE(child<QSpinBox>(&panel, "radiusSpinBox")->maximum(), 500);
}

void TestStampPanel::everyControlSignals()
{
    StampSettingsWidget panel;
    QSignalSpy changed(&panel, &StampSettingsWidget::settingsChanged);
    // Each new value differs from the start value, since Qt's setValue signals nothing when the
    // value stays the same.
    child<QSpinBox>(&panel, "radiusSpinBox")->setValue(10);
    child<QSlider>(&panel, "pressureSlider")->setValue(4);
    // The slider is still disabled here, but that only blocks user input, not setValue.
    child<QSlider>(&panel, "stepSlider")->setValue(20);
    child<QCheckBox>(&panel, "fixedCheckBox")->click();
    child<QCheckBox>(&panel, "preciseCheckBox")->click();
    child<QCheckBox>(&panel, "diffuseCheckBox")->click();
    // One signal for each of the six controls; enabling the step slider through the fixed box must
    // not add another.
    QCOMPARE(changed.count(), 6);
    QCOMPARE(panel.radius(), 10);
    QCOMPARE(panel.pressure(), 4);
    QCOMPARE(panel.step(), 20);
    QVERIFY(panel.fixed() && panel.precise() && panel.diffuse());
}

void TestStampPanel::fixedEnablesStepAfterSignal()
{
    StampSettingsWidget panel;
    auto *step = child<QSlider>(&panel, "stepSlider");
    QList<bool> enabledAtSignal;
    connect(&panel, &StampSettingsWidget::settingsChanged, this,
            [&] { enabledAtSignal << step->isEnabled(); });
    auto *fixed = child<QCheckBox>(&panel, "fixedCheckBox");
    fixed->click();
    QVERIFY(step->isEnabled());
    fixed->click();
    QVERIFY(!step->isEnabled());
    // The signal goes out before the slider is updated, so each click records the state from
    // before it: disabled at the first, enabled at the second. The extra parentheses keep the
    // comma in the braces from splitting the macro's arguments.
    QCOMPARE(enabledAtSignal, (QList<bool>{false, true}));
}

void TestStampPanel::panelShownOnlyForStamp()
{
    MainWindow window;
    // A child widget counts as visible only when its window is shown, so without this the later
    // checks on the panel would fail.
    window.show();
    auto *panel = child<StampSettingsWidget>(&window, "StampSettingsWidget");
    QVERIFY(child<QDockWidget>(&window, "dockWidgetSettings")->isAncestorOf(panel));
    QVERIFY(!panel->isVisible());

    auto *button = child<QToolButton>(&window, "toolButtonStamp");
    button->click();
    QVERIFY(button->isChecked());
    QVERIFY(panel->isVisible());

    child<QToolButton>(&window, "toolButtonBlur")->click();
    QVERIFY(!button->isChecked());
    QVERIFY(!panel->isVisible());
}

void TestStampPanel::valuesReachStampWithoutDocument()
{
    MainWindow window;
    auto *panel = child<StampSettingsWidget>(&window, "StampSettingsWidget");
    // The stamp is the shared one that the window feeds, not one made for the test.
    StampTool *stamp = ToolManager::instance()->stampTool();

    child<QSpinBox>(panel, "radiusSpinBox")->setValue(12);
    QCOMPARE(stamp->cursor().pixmap().size(), QSize(12, 12));

    // Pressure 5 and a hard edge: the stamped centre is half way from white to black.
    child<QSlider>(panel, "pressureSlider")->setValue(5);
    child<QCheckBox>(panel, "preciseCheckBox")->click();
    QImage image(100, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter(&image).fillRect(0, 0, 50, 40, Qt::black);
    // The driver works on a local image, so no document has to be open in the window.
    ToolDriver drive(stamp, &image);
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    drive.key(&ctrl);
    // With radius 12 the disc spans columns 14 to 25, all black; the one at column 80 spans 74 to
    // 85, all white.
    drive.click(QPoint(20, 20));
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    drive.key(&ctrlUp);
    drive.click(QPoint(80, 20));
    QVERIFY(qAbs(qRed(image.pixel(80, 20)) - 128) <= 2);
    QVERIFY(qAbs(qRed(image.pixel(80 + 5, 20)) - 128) <= 2); // hard edge: the rim too

    // A click on the palette button sends the panel's values again.
    stamp->setRadius(40);
    // The radius of 40 went to the tool directly and the panel still holds 12, so a cursor of 12
    // shows that the panel's value was sent.
    child<QToolButton>(&window, "toolButtonStamp")->click();
    QCOMPARE(stamp->cursor().pixmap().size(), QSize(12, 12));
}

QTEST_MAIN(TestStampPanel)
#include "tst_stamppanel.moc"
