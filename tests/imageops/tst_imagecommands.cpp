/*
 * Drives the image commands and canvas tools through the real main window, by triggering its
 * actions and clicking on a canvas, then checks pixels, sizes, colours, selections and undo
 * history. A test opens a small image built in memory, notes the history size, acts, and compares
 * the result with that starting state. The window is built anew before a test function or data row
 * and deleted afterwards. Commands that may raise a modal message box need the catcher armed
 * first, because the box holds up the code that opened it.
 */
#include "ColorBoxWidget.h"
#include "Fixtures.h"
#include "MagicWandTool.h"
#include "MagickBridge.h"
#include "MainWindow.h"
#include "PaintWidget.h"
#include "ToolManager.h"

#include <Magick++.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include "CanvasMouse.h"

namespace {

// QImage equality also compares the pixel format, so two images with the same colours but
// different formats count as unequal. Bringing both sides to unpremultiplied ARGB32 leaves only
// the colours to compare.
QImage straight(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Closes the next message box and keeps its title and text.
struct MessageBoxCatcher
{
    QString title;
    QString text;
    // Call this before the action that may open a box: the zero timer then fires inside the box's
    // own event loop, while the caller is still blocked. It fires once and handles one box. With
    // no message box active, both strings stay empty. The timer refers to this object, which must
    // therefore live until the timer has fired.
    void arm()
    {
        QTimer::singleShot(0, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                box->close();
            }
        });
    }
};

} // namespace

// Qt Test runs the private slots as tests, except init and cleanup, which it calls around a test
// function or data row, and the _data slot, which supplies rows to the function of the same name.
class TestImageCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void filterCommands_data();
    void filterCommands();
    void commandsWithoutDocument();
    void flipsAndTurnsGiveBackTheStart();
    void libraryFailureIsShownAndChangesNothing();

    void pickColours();
    void bucketFills();
    void clicksBesideTheImageDoNothing();
    void wandOutlinesWithPanelSettings();

private:
    // Owned by the fixture: created in init, deleted and set back to null in cleanup.
    MainWindow *window = nullptr;
};

void TestImageCommands::init()
{
    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestImageCommands::cleanup()
{
    // Nothing here is worth saving; let the window close without asking.
    for (QMdiSubWindow *sub : window->findChild<QMdiArea *>("mdiArea")->subWindowList())
        sub->setWindowModified(false);
    delete window;
    window = nullptr;
    // The override cursor belongs to the application, not the window, so one left behind would
    // carry over into the next test.
    QVERIFY(!QApplication::overrideCursor());
}

// Each row pairs an action's object name with the size expected from a 60 by 40 image. Wave adds
// 50 rows, taking the height from 40 to 90, and the quarter turns swap width and height.
void TestImageCommands::filterCommands_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QSize>("size");
    const QSize same(60, 40);
    QTest::newRow("Soften") << "actionSoften" << same;
    QTest::newRow("Blur") << "actionBlur" << same;
    QTest::newRow("Sharpen") << "actionSharpen" << same;
    QTest::newRow("Reinforce") << "actionReinforce" << same;
    QTest::newRow("Oil Paint") << "actionOil_Paint" << same;
    QTest::newRow("Charcoal Drawing") << "actionCharcoal_Drawing" << same;
    QTest::newRow("Solarize") << "actionSolarize" << same;
    QTest::newRow("Swirl") << "actionSwirl" << same;
    QTest::newRow("Wave") << "actionWave" << QSize(60, 90);
    QTest::newRow("Implode") << "actionImplode" << same;
    QTest::newRow("Grayscale") << "actionGrayScale" << same;
    QTest::newRow("Flip Horizontal") << "actionFlip_Horizontal" << same;
    QTest::newRow("Flip Vertical") << "actionFlip_Vertical" << same;
    QTest::newRow("Rotate CW") << "actionRotate_CW" << QSize(40, 60);
    QTest::newRow("Rotate CCW") << "actionRotate_CCW" << QSize(40, 60);
}

void TestImageCommands::filterCommands()
{
    QFETCH(QString, actionName);
    QFETCH(QSize, size);
    PaintWidget *canvas = openDocument(window, sampleImage(60, 40));
    QVERIFY(canvas);
    const QImage before = canvas->image();
    const int steps = canvas->historySize();
    // The window is blocked while the library works; the cursor says so.
    Qt::CursorShape cursorAtResult = Qt::ArrowCursor;
    // The cursor is sampled when the new content is announced, since it is already restored once
    // trigger() returns. If no override cursor is set at that moment, the arrow stays and the
    // comparison below fails.
    connect(canvas, &PaintWidget::contentChanged, this, [&] {
        if (QApplication::overrideCursor())
            cursorAtResult = QApplication::overrideCursor()->shape();
    });

    action(window, actionName.toLatin1())->trigger();
    QCOMPARE(canvas->image().size(), size);
    QCOMPARE(canvas->sceneRect().size().toSize(), size);
    QCOMPARE(canvas->historySize(), steps + 1);
    QCOMPARE(cursorAtResult, Qt::WaitCursor);
    QVERIFY(!QApplication::overrideCursor());
    // The grey result must still be stored as 32-bit premultiplied pixels, not in a grey-only
    // format.
    if (actionName == "actionGrayScale")
        QCOMPARE(canvas->image().format(), QImage::Format_ARGB32_Premultiplied);
    QVERIFY(canvas->image() != before);

    // One undo must bring back pixels, format and scene size together; for Wave, the scene shrinks
    // from 60 by 90 to 60 by 40.
    action(window, "actionUndo")->trigger();
    QCOMPARE(canvas->image(), before);
    QCOMPARE(canvas->sceneRect().size().toSize(), before.size());
}

void TestImageCommands::commandsWithoutDocument()
{
    MessageBoxCatcher catcher;
    catcher.arm();
    for (const char *name : {"actionSoften", "actionWave", "actionGrayScale", "actionRotate_CW"})
        action(window, name)->trigger();
    // Lets the timer fire while the catcher still exists. Had a command opened a box, the timer
    // would have run in its loop and filled in the title.
    QCoreApplication::processEvents();
    QVERIFY(catcher.title.isEmpty());
    QVERIFY(!window->activeCanvas());
}

void TestImageCommands::flipsAndTurnsGiveBackTheStart()
{
    PaintWidget *canvas = openDocument(window, sampleImage(30, 20));
    QVERIFY(canvas);
    const QImage start = straight(canvas->image());
    const int steps = canvas->historySize();
    // A flip is its own inverse, while a clockwise turn is undone by a counter-clockwise one.
    const QList<QPair<const char *, const char *>> pairs = {
        {"actionFlip_Horizontal", "actionFlip_Horizontal"},
        {"actionFlip_Vertical", "actionFlip_Vertical"},
        {"actionRotate_CW", "actionRotate_CCW"}};
    for (const auto &[first, second] : pairs) {
        action(window, first)->trigger();
        // Without this check, two commands that both did nothing would pass as a round trip.
        QVERIFY(straight(canvas->image()) != start);
        action(window, second)->trigger();
        QCOMPARE(straight(canvas->image()), start);
    }
    // Three pairs of two commands make six steps: returning to the start by a second command adds
    // history rather than undoing it.
    QCOMPARE(canvas->historySize(), steps + 6);
}

void TestImageCommands::libraryFailureIsShownAndChangesNothing()
{
    PaintWidget *canvas = openDocument(window, sampleImage(60, 40));
    QVERIFY(canvas);
    const QImage before = canvas->image();
    const int steps = canvas->historySize();
    const int position = canvas->historyPosition();
    // The library is set up by its first use; this test may be the first to reach it.
    MagickBridge::instance();
    const auto previous = MagickLib::GetMagickResourceLimit(MagickLib::WidthResource);
    // A limit of 10 makes the 60 pixel wide image too wide for the library, which forces an error.
    MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, 10);
    MessageBoxCatcher catcher;
    catcher.arm();
    action(window, "actionWave")->trigger();
    // The limit applies to the whole process, so it is put back before any check: a failing
    // QCOMPARE returns at once and would leave it in force for later tests.
    MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, previous);

    QCOMPARE(catcher.title, QString("Error"));
    QVERIFY2(catcher.text.contains("width", Qt::CaseInsensitive), qPrintable(catcher.text));
    QCOMPARE(canvas->image(), before);
    QCOMPARE(canvas->historySize(), steps);
    QCOMPARE(canvas->historyPosition(), position);
    QVERIFY(!QApplication::overrideCursor());
}

void TestImageCommands::pickColours()
{
    QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    image.setPixelColor(5, 5, Qt::blue);
    // Premultiplying white by alpha 128 stores 255 * 128 / 255 = 128 in each colour channel, the
    // value expected from the dropper below.
    image.setPixelColor(9, 9, QColor(255, 255, 255, 128));
    image.setPixelColor(15, 5, Qt::green);
    PaintWidget *canvas = openDocument(window, image);
    QVERIFY(canvas);
    auto *colors = window->findChild<ColorBoxWidget *>("colorBoxWidget");
    window->findChild<QToolButton *>("toolButtonDropper")->click();
    const int steps = canvas->historySize();

    canvasClick(canvas, QPoint(1, 1), Qt::LeftButton);
    QCOMPARE(colors->primaryColor(), QColor(Qt::red));
    QCOMPARE(colors->secondaryColor(), QColor(Qt::red));
    // The right button changes the secondary colour alone; the primary keeps the red from the
    // first click.
    canvasClick(canvas, QPoint(5, 5), Qt::RightButton);
    QCOMPARE(colors->secondaryColor(), QColor(Qt::blue));
    QCOMPARE(colors->primaryColor(), QColor(Qt::red));
    // The stored, premultiplied components, made opaque: a half-intensity grey.
    canvasClick(canvas, QPoint(9, 9), Qt::LeftButton);
    QCOMPARE(colors->primaryColor().alpha(), 255);
    QVERIFY(qAbs(colors->primaryColor().red() - 128) <= 1);
    QCOMPARE(colors->primaryColor().red(), colors->primaryColor().blue());
    // The middle button picks nothing, so the green found only at this pixel must not turn up in
    // either colour.
    canvasClick(canvas, QPoint(15, 5), Qt::MiddleButton);
    QVERIFY(colors->primaryColor() != QColor(Qt::green));
    QVERIFY(colors->secondaryColor() != QColor(Qt::green));
    QCOMPARE(canvas->historySize(), steps);
}

void TestImageCommands::bucketFills()
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::blue);
        // Drawn without antialiasing, the disc has a hard edge, so no blended pixels lie between
        // the blue and white areas.
        painter.drawEllipse(QPoint(20, 20), 10, 10);
    }
    PaintWidget *canvas = openDocument(window, image);
    QVERIFY(canvas);
    auto *colors = window->findChild<ColorBoxWidget *>("colorBoxWidget");
    colors->setPrimaryColor(Qt::green);
    colors->setSecondaryColor(Qt::red);
    window->findChild<QToolButton *>("toolButtonPaintBucket")->click();
    const QImage before = canvas->image();
    const int steps = canvas->historySize();

    canvasClick(canvas, QPoint(20, 20), Qt::LeftButton);
    QCOMPARE(canvas->historySize(), steps + 1);
    QCOMPARE(canvas->image().pixel(20, 20), qRgb(0, 255, 0));
    QCOMPARE(canvas->image().pixel(0, 0), qRgb(255, 255, 255));
    // The white area runs all round the disc, so a fill from one corner reaches the opposite one
    // at (39, 39) and leaves the green disc alone.
    canvasClick(canvas, QPoint(0, 0), Qt::RightButton);
    QCOMPARE(canvas->image().pixel(39, 39), qRgb(255, 0, 0));
    QCOMPARE(canvas->image().pixel(20, 20), qRgb(0, 255, 0));
    // Filling with the colour already there changes no pixel: no step.
    const QImage filled = straight(canvas->image());
    canvasClick(canvas, QPoint(0, 0), Qt::RightButton);
    QCOMPARE(canvas->historySize(), steps + 2);
    QCOMPARE(straight(canvas->image()), filled);
    canvasClick(canvas, QPoint(5, 5), Qt::MiddleButton);
    QCOMPARE(canvas->historySize(), steps + 2);

    // Only the two fills that changed pixels made steps, so two undos reach the opening image.
    for (int i = 0; i < 2; ++i)
        action(window, "actionUndo")->trigger();
    QCOMPARE(canvas->image(), before);
}

void TestImageCommands::clicksBesideTheImageDoNothing()
{
    PaintWidget *canvas = openDocument(window, sampleImage(30, 20));
    QVERIFY(canvas);
    // The widget is made larger than the 30 by 20 image, so that (35, 5), right of it, and (5,
    // 25), below it, still land on the canvas.
    canvas->resize(200, 200);
    auto *colors = window->findChild<ColorBoxWidget *>("colorBoxWidget");
    const QColor primary = colors->primaryColor();
    const int steps = canvas->historySize();
    for (const char *button : {"toolButtonDropper", "toolButtonPaintBucket", "toolButtonWand"}) {
        window->findChild<QToolButton *>(button)->click();
        canvasClick(canvas, QPoint(35, 5), Qt::LeftButton);
        canvasClick(canvas, QPoint(5, 25), Qt::LeftButton);
    }
    // One check per tool: a stray pick would change the primary colour, a fill would add a step,
    // and the wand would leave a selection.
    QCOMPARE(colors->primaryColor(), primary);
    QCOMPARE(canvas->historySize(), steps);
    QVERIFY(!canvas->hasSelection());
}

void TestImageCommands::wandOutlinesWithPanelSettings()
{
    QImage image(30, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.fillRect(QRect(5, 5, 10, 10), QColor(100, 100, 100));
        // The inner square differs from the one around it by 20 in red only, 120 against 100.
        painter.fillRect(QRect(7, 7, 4, 4), QColor(120, 100, 100));
    }
    PaintWidget *canvas = openDocument(window, image);
    QVERIFY(canvas);
    auto *panel = window->findChild<QWidget *>("MagicWandSettingsWidget");
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    window->findChild<QToolButton *>("toolButtonWand")->click();
    QVERIFY(panel->isVisible());

    MagicWandTool *wand = ToolManager::instance()->magicWandTool();
    const int steps = canvas->historySize();
    const QImage before = canvas->image();

    // Tolerance 0 selects the inner square alone.
    canvasClick(canvas, QPoint(8, 8), Qt::LeftButton);
    QCOMPARE(canvas->selection().boundingRect(), QRect(7, 7, 4, 4));

    // Twenty levels off, the surrounding square joins at tolerance 30.
    panel->findChild<QSpinBox *>("toleranceSpinBox")->setValue(30);
    panel->findChild<QCheckBox *>("colorCheckBox")->click();
    canvasClick(canvas, QPoint(8, 8), Qt::LeftButton);
    QCOMPARE(canvas->selection().boundingRect(), QRect(5, 5, 10, 10));

    // Selecting another tool hides the panel; coming back pushes its values again.
    window->findChild<QToolButton *>("toolButtonPointer")->click();
    QVERIFY(!panel->isVisible());
    // Sets the tool behind the panel's back, whose spin box still holds 30. If choosing the wand
    // again did not push that value, the click would select only the 4 by 4 square.
    wand->setTolerance(0);
    window->findChild<QToolButton *>("toolButtonWand")->click();
    canvasClick(canvas, QPoint(8, 8), Qt::LeftButton);
    QCOMPARE(canvas->selection().boundingRect(), QRect(5, 5, 10, 10));

    // Selecting is not an edit: it adds no undo step and leaves the pixels as they were.
    QCOMPARE(canvas->historySize(), steps);
    QCOMPARE(canvas->image(), before);
}

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestImageCommands)
#include "tst_imagecommands.moc"
