/*
 * Runs the advanced brush inside a complete main window: choosing its tool button must reveal its
 * settings panel, and a right-button stroke must stamp the panel's picture in the secondary colour
 * as a single history step. init() opens a document through the shared fixture and copies its
 * window and canvas pointers, then finds the panel in that window; the tests rely on all three,
 * and cleanup() closes the document after each of them.
 */
#include "ColorBoxWidget.h"
#include "MainWindow.h"
#include "PaintBrushAdvSettingsWidget.h"
#include "PaintBrushAdvTool.h"
#include "PaintWidget.h"
#include "ToolManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSet>
#include <QToolButton>
#include <QtTest>

#include "CanvasMouse.h"
#include "DocumentWindow.h"

class TestPaintBrushAdvMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void panelShowsOnlyWhileAdvancedBrushIsSelected();
    void stampsChosenPictureInColourBoxColourAsOneStep();

private:
    DocumentWindow document;
    MainWindow *window = nullptr;
    PaintWidget *canvas = nullptr;
    PaintBrushAdvSettingsWidget *panel = nullptr;
};

void TestPaintBrushAdvMainWindow::init()
{
    document.open();
    // A failed check inside a helper returns only from that helper, so the flag is tested before
    // the pointers it should have set are used.
    if (QTest::currentTestFailed())
        return;
    window = document.window;
    canvas = document.canvas;
    panel = window->findChild<PaintBrushAdvSettingsWidget *>();
    QVERIFY(panel);
}

void TestPaintBrushAdvMainWindow::cleanup()
{
    document.close();
}

void TestPaintBrushAdvMainWindow::panelShowsOnlyWhileAdvancedBrushIsSelected()
{
    QVERIFY(panel->isHidden());
    window->findChild<QToolButton *>(QStringLiteral("toolButtonPaintBrushAdv"))->click();
    QVERIFY(panel->isVisible());
    window->findChild<QToolButton *>(QStringLiteral("toolButtonSprayCan"))->click();
    QVERIFY(panel->isHidden());
}

void TestPaintBrushAdvMainWindow::stampsChosenPictureInColourBoxColourAsOneStep()
{
    // Changed behind the panel's back: the selection sends the panel's pressure again.
    ToolManager::instance()->paintBrushAdvTool()->setPressure(1);
    window->findChild<QToolButton *>(QStringLiteral("toolButtonPaintBrushAdv"))->click();
    window->findChild<ColorBoxWidget *>(QStringLiteral("colorBoxWidget"))
        ->setSecondaryColor(Qt::blue);
    // Read after the tool and colour are chosen, so only the stroke can account for the extra
    // step.
    const int steps = canvas->historySize();

    canvasStroke(canvas, {{40, 75}, {100, 75}, {160, 75}}, Qt::RightButton);
    QCOMPARE(canvas->historySize(), steps + 1);

    const QImage image = canvas->image();
    int blue = 0;
    QSet<QRgb> shades;
    // With the path from x 40 to 160 at y 75, painted pixels may lie only in columns 24 to 175 and
    // rows 59 to 91.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            if (color == QColor(Qt::white))
                continue;
            // Each stamp's 32 x 32 shape is centred on the path.
            QVERIFY(x >= 40 - 16 && x < 160 + 16 && qAbs(y - 75) <= 16);
            // Blue must exceed red by more than 40, so a pale blend such as (230, 230, 255), 25
            // apart, is not counted.
            blue += color.blue() > color.red() + 40;
            shades.insert(color.rgb());
        }
    QVERIFY(blue > 100);
    // The stamps overlap see-through, so the stroke shows the picture's texture in many shades.
    QVERIFY2(shades.size() > 8, qPrintable(QString::number(shades.size())));
}

QTEST_MAIN(TestPaintBrushAdvMainWindow)
#include "tst_paintbrushadvmainwindow.moc"
