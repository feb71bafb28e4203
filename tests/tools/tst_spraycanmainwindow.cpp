/*
 * Tests the spray can inside the real main window, where the tool button, the settings panel and
 * the colour box have to reach the tool together. A new document is opened before each test and
 * closed after it. The mouse events go to the canvas, and the result is read from its image and
 * the length of its undo history.
 */
#include "ColorBoxWidget.h"
#include "MainWindow.h"
#include "PaintWidget.h"
#include "SprayCanSettingsWidget.h"
#include "SprayCanTool.h"
#include "ToolManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include "CanvasMouse.h"
#include "DocumentWindow.h"

class TestSprayCanMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void panelShowsOnlyWhileSprayCanIsSelected();
    void spraysPanelSizeInColourBoxColourAsOneStep();

private:
    DocumentWindow document;
    MainWindow *window = nullptr;
    PaintWidget *canvas = nullptr;
    SprayCanSettingsWidget *panel = nullptr;
};

void TestSprayCanMainWindow::init()
{
    document.open();
    // A failed check inside open() returns from there only, so init has to stop by itself before
    // it uses the window.
    if (QTest::currentTestFailed())
        return;
    window = document.window;
    canvas = document.canvas;
    panel = window->findChild<SprayCanSettingsWidget *>();
    QVERIFY(panel);
}

void TestSprayCanMainWindow::cleanup()
{
    document.close();
}

void TestSprayCanMainWindow::panelShowsOnlyWhileSprayCanIsSelected()
{
    QVERIFY(panel->isHidden());
    window->findChild<QToolButton *>(QStringLiteral("toolButtonSprayCan"))->click();
    QVERIFY(panel->isVisible());
    window->findChild<QToolButton *>(QStringLiteral("toolButtonLine"))->click();
    QVERIFY(panel->isHidden());
}

void TestSprayCanMainWindow::spraysPanelSizeInColourBoxColourAsOneStep()
{
    panel->findChild<QSpinBox *>(QStringLiteral("radiusSpinBox"))->setValue(20);
    // Changed behind the panel's back: the selection sends the panel's size again.
    ToolManager::instance()->sprayCanTool()->setSize(90);
    window->findChild<QToolButton *>(QStringLiteral("toolButtonSprayCan"))->click();
    window->findChild<ColorBoxWidget *>(QStringLiteral("colorBoxWidget"))
        ->setPrimaryColor(Qt::green);
    // Counted after the setup and before the press: however many ticks the spray takes, it may add
    // just one step.
    const int steps = canvas->historySize();

    // Held still, the can keeps spraying.
    canvasSend(canvas, QEvent::MouseButtonPress, {100, 75}, Qt::LeftButton, Qt::LeftButton);
    QTRY_VERIFY(canvas->image().pixelColor(100, 75) != QColor(Qt::white));
    canvasSend(canvas, QEvent::MouseButtonRelease, {100, 75}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(canvas->historySize(), steps + 1);

    const QImage image = canvas->image();
    int greenish = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            if (color == QColor(Qt::white))
                continue;
            // Size 20 reaches 10 pixels from the mouse. Had the 90 set above survived, dots would
            // lie up to 45 pixels away.
            QVERIFY(qAbs(x - 100) <= 10 && qAbs(y - 75) <= 10);
            // Green over white keeps the green channel at 255 and lowers red: at half opacity red
            // is about 127, which counts. Faint dots near the rim do not.
            greenish += color.green() > color.red() + 100;
        }
    QVERIFY(greenish > 10);
}

QTEST_MAIN(TestSprayCanMainWindow)
#include "tst_spraycanmainwindow.moc"
