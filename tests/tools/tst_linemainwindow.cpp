/*
 * Drives the line tool through a whole main window: tool buttons are clicked, the settings panel
 * is edited and strokes are sent to the canvas, then the resulting image, cursor or history is
 * compared. A document is opened before each test and closed after it, and the window, canvas and
 * panel pointers are fetched anew each time.
 */
#include "ColorBoxWidget.h"
#include "LineSettingsWidget.h"
#include "LineTool.h"
#include "MainWindow.h"
#include "PaintWidget.h"
#include "ToolManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include "CanvasMouse.h"
#include "DocumentWindow.h"

class TestLineMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void panelShowsOnlyWhileLineIsSelected();
    void selectionPushesPanelValues();
    void panelChangesReachTheTool();
    void drawsInColourBoxColoursAsOneStep();

private:
    DocumentWindow document;
    MainWindow *window = nullptr;
    PaintWidget *canvas = nullptr;
    LineSettingsWidget *panel = nullptr;
};

void TestLineMainWindow::init()
{
    document.open();
    // A failed check inside open() returns only from open() itself, so the failure is looked up
    // here before the window pointer is used.
    if (QTest::currentTestFailed())
        return;
    window = document.window;
    canvas = document.canvas;
    panel = window->findChild<LineSettingsWidget *>();
    QVERIFY(panel);
}

void TestLineMainWindow::cleanup()
{
    document.close();
}

void TestLineMainWindow::panelShowsOnlyWhileLineIsSelected()
{
    QVERIFY(panel->isHidden());
    window->findChild<QToolButton *>(QStringLiteral("toolButtonLine"))->click();
    QVERIFY(panel->isVisible());
    QVERIFY(window->findChild<QToolButton *>(QStringLiteral("toolButtonLine"))->isChecked());
    window->findChild<QToolButton *>(QStringLiteral("toolButtonPointer"))->click();
    QVERIFY(panel->isHidden());
}

// The tool is shared and may have been changed behind the panel's back; a selection re-sends
// what the panel shows.
void TestLineMainWindow::selectionPushesPanelValues()
{
    // The order matters: the panel is set first, so that the later setWidth(40) is not overwritten
    // by it. The cursor pixmap shows which width the tool holds, and its change from 40 to 12 can
    // then only come from the click.
    panel->findChild<QSpinBox *>(QStringLiteral("widthSpinBox"))->setValue(12);
    LineTool *tool = ToolManager::instance()->lineTool();
    tool->setWidth(40);
    QCOMPARE(tool->cursor().pixmap().width(), 40);
    window->findChild<QToolButton *>(QStringLiteral("toolButtonLine"))->click();
    QCOMPARE(tool->cursor().pixmap().width(), 12);
}

void TestLineMainWindow::panelChangesReachTheTool()
{
    window->findChild<QToolButton *>(QStringLiteral("toolButtonLine"))->click();
    panel->findChild<QSpinBox *>(QStringLiteral("opacitySpinBox"))->setValue(50);
    panel->findChild<QSpinBox *>(QStringLiteral("widthSpinBox"))->setValue(3);
    panel->findChild<QCheckBox *>(QStringLiteral("arrowCheckBox"))->click();

    canvasStroke(canvas, {{20, 75}, {180, 75}}, Qt::LeftButton);
    const QImage image = canvas->image();
    // Half-opaque black on white, and a filled head at the end.
    QVERIFY(qAbs(image.pixelColor(60, 75).red() - 128) <= 1);
    // At width 3 the shaft covers rows 74 to 76, so row 77 is dark only if the head was drawn.
    // Half of 255 is 127.5, hence the tolerance of 1 around 128.
    QVERIFY(qAbs(image.pixelColor(170, 77).red() - 128) <= 1);
    QCOMPARE(image.pixelColor(60, 85), QColor(Qt::white));
}

void TestLineMainWindow::drawsInColourBoxColoursAsOneStep()
{
    window->findChild<QToolButton *>(QStringLiteral("toolButtonLine"))->click();
    panel->findChild<QSpinBox *>(QStringLiteral("widthSpinBox"))->setValue(3);
    auto *colors = window->findChild<ColorBoxWidget *>(QStringLiteral("colorBoxWidget"));
    // Steps are counted from here, so earlier history does not matter. The three-point stroke
    // below must add one step, not one for each point.
    const int steps = canvas->historySize();

    canvasStroke(canvas, {{20, 40}, {100, 40}, {180, 40}}, Qt::RightButton);
    QCOMPARE(canvas->image().pixelColor(100, 40), QColor(Qt::red));
    QCOMPARE(canvas->historySize(), steps + 1);

    // The line tool is already selected, so the new primary colour has to reach it without another
    // selection.
    colors->setPrimaryColor(Qt::green);
    canvasStroke(canvas, {{20, 100}, {180, 100}}, Qt::LeftButton);
    QCOMPARE(canvas->image().pixelColor(100, 100), QColor(Qt::green));
    QCOMPARE(canvas->historySize(), steps + 2);
}

QTEST_MAIN(TestLineMainWindow)
#include "tst_linemainwindow.moc"
