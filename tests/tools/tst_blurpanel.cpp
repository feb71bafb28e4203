/*
 * Checks that the blur panel's radius and pressure reach the blur tool, first on a lone panel and
 * then through a whole main window. Widgets are found by object name and driven directly, and the
 * outcome is read from the tool: its cursor size shows the radius, the lightening of one pixel
 * shows the pressure. The tool comes from the ToolManager singleton, so a test can also change it
 * behind the panel's back.
 */
#include "BlurSettingsWidget.h"
#include "BlurTool.h"
#include "MainWindow.h"
#include "ToolDriver.h"
#include "ToolManager.h"

#include <QDockWidget>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

namespace {

// Searches all descendants; a missing name ends the run through qFatal, so callers use the result
// without a null check.
template <class T> T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// How far one dab on a black and white edge lightens the black pixel beside it: the dab's
// strength at work.
int dabAlpha(BlurTool *blur)
{
    QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter(&image).fillRect(0, 0, 40, 80, Qt::black);
    ToolDriver drive(blur, &image);
    drive.click(QPoint(40, 40));
    // Column 39 is the last black one and starts at red 0, so its red value is the whole change.
    return qRed(image.pixel(39, 40));
}

} // namespace

// The blur brush's panel, and its values reaching the one blur tool through the main window.
class TestBlurPanel : public QObject
{
    Q_OBJECT

private slots:
    void startValuesAndSignals();
    void panelShownOnlyForBlur();
    void valuesReachBlurWithoutDocument();
};

void TestBlurPanel::startValuesAndSignals()
{
    BlurSettingsWidget panel;
    QCOMPARE(panel.objectName(), QStringLiteral("BlurSettingsWidget"));
    QCOMPARE(panel.radius(), 32);
    QCOMPARE(panel.pressure(), 10);
    QSignalSpy changed(&panel, &BlurSettingsWidget::settingsChanged);
    child<QSpinBox>(&panel, "radiusSpinBox")->setValue(8);
    child<QSlider>(&panel, "pressureSlider")->setValue(2);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(panel.radius(), 8);
    QCOMPARE(panel.pressure(), 2);
}

void TestBlurPanel::panelShownOnlyForBlur()
{
    MainWindow window;
    // isVisible() needs every ancestor shown, so in a hidden window the check after the click
    // would fail.
    window.show();
    auto *panel = child<BlurSettingsWidget>(&window, "BlurSettingsWidget");
    QVERIFY(child<QDockWidget>(&window, "dockWidgetSettings")->isAncestorOf(panel));
    QVERIFY(!panel->isVisible());

    auto *button = child<QToolButton>(&window, "toolButtonBlur");
    button->click();
    QVERIFY(button->isChecked());
    QVERIFY(panel->isVisible());

    child<QToolButton>(&window, "toolButtonPointer")->click();
    QVERIFY(!button->isChecked());
    QVERIFY(!panel->isVisible());
}

void TestBlurPanel::valuesReachBlurWithoutDocument()
{
    MainWindow window;
    auto *panel = child<BlurSettingsWidget>(&window, "BlurSettingsWidget");
    BlurTool *blur = ToolManager::instance()->blurTool();

    QCOMPARE(child<QSpinBox>(panel, "radiusSpinBox")->maximum(), 500);
    child<QSpinBox>(panel, "radiusSpinBox")->setValue(24);
    QCOMPARE(blur->cursor().pixmap().size(), QSize(24, 24));
    const int full = dabAlpha(blur);
    child<QSlider>(panel, "pressureSlider")->setValue(1);
    const int light = dabAlpha(blur);
    // Multiplying avoids integer division: with light at 10, full must be at least 81. It also
    // fails when neither dab changes anything.
    QVERIFY2(light * 8 < full, qPrintable(QStringLiteral("%1 %2").arg(light).arg(full)));

    // A click on the palette button sends the panel's values again.
    blur->setRadius(50);
    // The tool now holds 50 and 10 while the panel still holds 24 and 1, so only a fresh send can
    // satisfy the checks below.
    blur->setPressure(10);
    child<QToolButton>(&window, "toolButtonBlur")->click();
    QCOMPARE(blur->cursor().pixmap().size(), QSize(24, 24));
    QCOMPARE(dabAlpha(blur), light);
}

QTEST_MAIN(TestBlurPanel)
#include "tst_blurpanel.moc"
