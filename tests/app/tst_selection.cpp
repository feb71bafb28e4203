/*
 * Drives a real main window with mouse strokes, keys and menu commands, then reads back the
 * selection mask, the pixels, the number of history steps and the clipboard. A test opens its
 * picture through open(), which shows it at 100% with the pointer tool chosen, and drags in image
 * coordinates to make a selection. The tools live in a ToolManager shared by all windows, so
 * init() resets the pointer's modes before each test. Answers to dialogs are queued before the
 * command that raises them. The history size is the usual proof that a command made one step, or
 * none.
 */
#include "AppTestSupport.h"
#include "CanvasMouse.h"
#include "DialogDriver.h"
#include "JobRunner.h"
#include "MagicWandTool.h"
#include "MainWindow.h"
#include "PaintBrushTool.h"
#include "PaintWidget.h"
#include "PointerTool.h"
#include "ToolManager.h"
#include "ToolPalette.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

// The document's selection as the user makes and uses it in the editor.
class tst_Selection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuGeometry_data();
    void menuGeometry();
    void strokeAndFillOutlinesAndFills();
    void pastedIntoTheSelection();
    void floatingPasteIsValidatedOrCancelled();
    void transformHandlesMoveAndResizeTheSelection();
    void floatingPasteIsScaledAndTurned();
    void dragSelectsAndKeysCombine_data();
    void dragSelectsAndKeysCombine();
    void ellipseShapeLeavesTheCornersOut();
    void selectionBelongsToItsDocument();
    void commandsNeedingASelectionFollowIt();
    void strokeAcrossTheEdgeLeavesOutsideByteIdentical();
    void filterActsInsideTheSelection();
    void oneClickCommandsActInsideTheSelection_data();
    void oneClickCommandsActInsideTheSelection();
    void undoRestoresPixelsAndSelectionTogether();
    void cutCopyPasteRoundTrip();
    void clearOnAnOpaqueImageUsesTheSecondaryColour();
    void wandSelectsOnlyTheClickedRegion();
    void smallerImageDropsASelectionLeftOutside();
    void previewShowsOnlyInsideTheSelection();
    void antsShowAtEveryZoom_data();
    void antsShowAtEveryZoom();

private:
    PaintWidget *open(const QImage &image);
    // Gives null for an unknown name, and callers use the result directly, so the names must match
    // those in the window.
    QAction *action(const char *name) const
    {
        return window->findChild<QAction *>(QString::fromLatin1(name));
    }

    MainWindow *window = nullptr;
    QTemporaryDir settingsFolder;
};

namespace {
// Columns of distinct colours, so that a pixel moved or changed anywhere shows.
QImage colourful(const QSize &size, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    // Red steps by 37 and green by 53, both odd, so neither repeats within 256 columns or rows and
    // no two pixels of these images are alike. Pixel (1, 0), for example, is (37, 0, 31). Alpha is
    // full everywhere, so the colours fit formats with and without alpha.
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, (x + y) % 200 + 30));
    return image;
}

// Whether `a` and `b` hold the same bytes outside `keep`.
bool sameOutside(const QImage &a, const QImage &b, const QRect &keep)
{
    // Images of different formats count as different even if they look alike, so callers convert
    // one to the other's format first.
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    // Compares raw bytes, not colours. The step of four bytes takes both images to be in a 32-bit
    // format.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!keep.contains(x, y) &&
                std::memcmp(a.constScanLine(y) + x * 4, b.constScanLine(y) + x * 4, 4) != 0)
                return false;
    return true;
}
} // namespace

void tst_Selection::initTestCase()
{
    useTemporarySettings(settingsFolder, QStringLiteral("tst_selection"));
    // Every operation at once, in the test's own thread.
    JobRunner::setInlinePixelLimit(std::numeric_limits<qint64>::max());
}

void tst_Selection::init()
{
    window = new MainWindow;
    window->resize(1200, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The pointer tool outlives the window, so an ellipse or transform mode left by one test would
    // otherwise change the drags of the next.
    ToolManager::instance()->pointerTool()->setShape(PointerTool::Rectangle);
    ToolManager::instance()->pointerTool()->setTransformingSelection(false);
}

void tst_Selection::cleanup()
{
    // This runs after failed tests as well, when changed documents may still be open.
    for (QMdiSubWindow *sub : window->findChild<QMdiArea *>()->subWindowList())
        sub->setWindowModified(false);
    for (PaintWidget *canvas : window->findChildren<PaintWidget *>())
        canvas->markSaved(canvas->savedStateId());
    delete window;
    window = nullptr;
}

// Opens the image as a document without a file and returns its canvas, which the window then
// holds.
PaintWidget *tst_Selection::open(const QImage &image)
{
    auto *canvas = new PaintWidget(image, QString(), QString());
    window->addDocument(canvas);
    // At 100% one image pixel is one screen pixel, so strokes land on the exact pixels the tests
    // name.
    canvas->setZoom(QStringLiteral("100%"));
    // Chosen on every call, so a test that wants the brush or the wand has to select it after
    // opening its document.
    window->palette()->select(ToolManager::instance()->pointerTool());
    return canvas;
}

using Answer = std::function<void(QWidget *)>;
// Lets a function be a column of a test's data table. The macro has to stand at global scope,
// which is why the unnamed namespace is closed before it and opened again after.
Q_DECLARE_METATYPE(Answer)

namespace {
Answer typeNumber(int value)
{
    // The value is captured by copy, because the function runs later, when the dialog is up and
    // typeNumber has long returned.
    return [value](QWidget *widget) {
        auto *dialog = qobject_cast<QInputDialog *>(widget);
        QVERIFY(dialog);
        dialog->setIntValue(value);
        dialog->accept();
    };
}

Answer typeText(const QString &text)
{
    return [text](QWidget *widget) {
        auto *dialog = qobject_cast<QInputDialog *>(widget);
        QVERIFY(dialog);
        dialog->setTextValue(text);
        dialog->accept();
    };
}

Answer typeRect(const QRect &rect)
{
    return [rect](QWidget *widget) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        QVERIFY(dialog);
        // The keys are the object names of the dialog's spin boxes; a name that is not found would
        // give a null pointer in the loop below.
        const QPair<const char *, int> values[] = {{"spinX", rect.x()},
                                                   {"spinY", rect.y()},
                                                   {"spinWidth", rect.width()},
                                                   {"spinHeight", rect.height()}};
        for (const auto &value : values)
            dialog->findChild<QSpinBox *>(QLatin1String(value.first))->setValue(value.second);
        dialog->accept();
    };
}
} // namespace

void tst_Selection::menuGeometry_data()
{
    QTest::addColumn<QByteArray>("command");
    // An empty function means that the command should raise no dialog.
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<bool>("cornerCovered");
    // On an 80 x 60 image, from an ellipse over 10,10 to 49,29; whether the new bounds' top-left
    // pixel is covered tells a box from a round shape.
    const QRect ellipse(10, 10, 40, 20);
    QTest::newRow("select all") << QByteArray("actionSelect_all") << Answer() << QRect(0, 0, 80, 60)
                                << true;
    // The ellipse does not reach the image's edges, so everything around it is selected and the
    // bounds are the whole image, corner included.
    QTest::newRow("invert") << QByteArray("actionInvert") << Answer() << QRect(0, 0, 80, 60)
                            << true;
    QTest::newRow("bounding box") << QByteArray("actionBounding_box") << Answer() << ellipse
                                  << true;
    // The 40 x 20 box is moved, not resized: (80 - 40) / 2 = 20 across and (60 - 20) / 2 = 20
    // down. The shape stays round, so its corner is not covered.
    QTest::newRow("center") << QByteArray("actionCenter") << Answer() << QRect(20, 20, 40, 20)
                            << false;
    // The largest square in the 40 x 20 box is 20 x 20. Centred, it starts at 10 + (40 - 20) / 2 =
    // 20 across and stays at 10 down. The result is a box, so its corner is covered.
    QTest::newRow("fit ratio 1:1") << QByteArray("actionFit_ratio") << Answer(typeText("1:1"))
                                   << QRect(20, 10, 20, 20) << true;
    // At 4:1 the full width of 40 allows a height of 10, centred at 10 + (20 - 10) / 2 = 15. The
    // spaces in the typed text must not matter.
    QTest::newRow("fit ratio typed 4:1")
        << QByteArray("actionFit_ratio") << Answer(typeText("4 : 1")) << QRect(10, 15, 40, 10)
        << true;
    QTest::newRow("contract by 3") << QByteArray("actionContract") << Answer(typeNumber(3))
                                   << ellipse.adjusted(3, 3, -3, -3) << false;
    // Taking 15 from both sides needs 30 pixels and the ellipse is 20 high, so nothing is left.
    // The corner value is not looked at in this row.
    QTest::newRow("contract beyond the size")
        << QByteArray("actionContract") << Answer(typeNumber(15)) << QRect() << false;
    QTest::newRow("expand by 5") << QByteArray("actionExpand") << Answer(typeNumber(5))
                                 << ellipse.adjusted(-5, -5, 5, 5) << false;
    // The growth is cut at the image's edges, and being this large it covers the corners too.
    QTest::newRow("expand stops at the image")
        << QByteArray("actionExpand") << Answer(typeNumber(10000)) << QRect(0, 0, 80, 60) << true;
    QTest::newRow("manual settings")
        << QByteArray("actionManual_settings") << Answer(typeRect(QRect(5, 6, 30, 20)))
        << QRect(5, 6, 30, 20) << true;
}

void tst_Selection::menuGeometry()
{
    QFETCH(QByteArray, command);
    QFETCH(Answer, answer);
    QFETCH(QRect, bounds);
    QFETCH(bool, cornerCovered);
    PaintWidget *canvas = open(colourful(QSize(80, 60)));
    ToolManager::instance()->pointerTool()->setShape(PointerTool::Ellipse);
    // Both end pixels belong to the selection: 10 to 49 is 40 pixels wide, 10 to 29 is 20 high.
    canvasStroke(canvas, {{10, 10}, {49, 29}});
    QCOMPARE(canvas->selection().boundingRect(), QRect(10, 10, 40, 20));
    DialogDriver driver;
    // An empty std::function tests as false, so nothing is queued for commands without a dialog.
    if (answer)
        driver.then(answer);
    QVERIFY(action(command.constData())->isEnabled());
    action(command.constData())->trigger();
    // Nothing left in the queue proves that the expected dialog did come up and took its answer.
    QCOMPARE(driver.pending(), 0);
    QCOMPARE(canvas->selection().boundingRect(), bounds);
    if (!bounds.isEmpty()) {
        // 255 is full coverage. Anything less at the corner means that the shape does not fill its
        // box.
        const bool full = canvas->selection().coverageAt(bounds.topLeft()) == 255;
        QCOMPARE(full, cornerCovered);
    }
    // A change of the selection alone is no step, and no pixel changes.
    QCOMPARE(canvas->historySize(), 1);
    QCOMPARE(canvas->image(), colourful(QSize(80, 60)));
}

void tst_Selection::strokeAndFillOutlinesAndFills()
{
    QImage white(80, 60, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    PaintWidget *canvas = open(white);
    // Selects 20 to 49 across and 20 to 39 down, a box of 30 x 20.
    canvasStroke(canvas, {{20, 20}, {49, 39}});
    DialogDriver driver;
    driver.then([](QWidget *widget) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        dialog->findChild<QSpinBox *>(QStringLiteral("spinWidth"))->setValue(4);
        dialog->findChild<QCheckBox *>(QStringLiteral("checkFill"))->setChecked(true);
        dialog->accept();
    });
    action("actionStroke_and_fill")->trigger();
    QTRY_COMPARE(canvas->historySize(), 2);
    const QImage after = canvas->image();
    // Black at the edge, two pixels either side; red inside; white beyond.
    QCOMPARE(after.pixel(18, 30), qRgb(0, 0, 0));
    // The line of width 4 lies across the left edge at x = 20 and covers columns 18 to 21. Column
    // 17 is thus the first untouched one outside, and 22 the first with the fill.
    QCOMPARE(after.pixel(21, 30), qRgb(0, 0, 0));
    QCOMPARE(after.pixel(17, 30), qRgb(255, 255, 255));
    QCOMPARE(after.pixel(22, 30), qRgb(255, 0, 0));
    QCOMPARE(after.pixel(35, 30), qRgb(255, 0, 0));
    QCOMPARE(after.pixel(5, 5), qRgb(255, 255, 255));
}

void tst_Selection::pastedIntoTheSelection()
{
    QImage white(80, 60, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    PaintWidget *canvas = open(white);
    QImage blue(10, 10, QImage::Format_ARGB32_Premultiplied);
    blue.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(blue);
    canvasStroke(canvas, {{20, 10}, {59, 29}});
    // The command follows the clipboard, whose change may be announced only once events are
    // processed, so the test waits for it.
    QTRY_VERIFY(action("actionPaste_special")->isEnabled());
    DialogDriver driver;
    driver.then([](QWidget *widget) {
        widget->findChild<QRadioButton *>(QStringLiteral("radioIntoSelection"))->setChecked(true);
        qobject_cast<QDialog *>(widget)->accept();
    });
    action("actionPaste_special")->trigger();
    QCOMPARE(driver.pending(), 0);
    // Scaled to 20 x 20 and centred in the 40 x 20 box.
    const QImage after = canvas->image();
    QCOMPARE(after.pixel(40, 20), qRgb(0, 0, 255));
    // The box begins at 20 and is 40 wide, so the 20 pixel picture begins at 20 + (40 - 20) / 2 =
    // 30. Column 30 is its first, and column 25 is in the selection but beside the picture.
    QCOMPARE(after.pixel(30, 20), qRgb(0, 0, 255));
    QCOMPARE(after.pixel(25, 20), qRgb(255, 255, 255));
    QCOMPARE(after.pixel(40, 5), qRgb(255, 255, 255));
    QCOMPARE(canvas->historySize(), 2);
}

void tst_Selection::floatingPasteIsValidatedOrCancelled()
{
    QImage white(80, 60, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    PaintWidget *canvas = open(white);
    QImage blue(10, 10, QImage::Format_ARGB32_Premultiplied);
    blue.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(blue);
    QTRY_VERIFY(action("actionPaste")->isEnabled());
    action("actionPaste")->trigger();
    // The paste only floats here; it becomes part of the image when it is validated.
    QVERIFY(canvas->holdsToolWork());
    action("actionValidate")->trigger();
    QVERIFY(!canvas->holdsToolWork());
    // The 10 x 10 paste was put at the image's top-left corner, so (5, 5) is inside it.
    QCOMPARE(canvas->image().pixel(5, 5), qRgb(0, 0, 255));
    QCOMPARE(canvas->historySize(), 2);

    action("actionPaste")->trigger();
    QVERIFY(canvas->holdsToolWork());
    // Escape must reach the canvas, so it gets the focus before the key is sent.
    canvas->setFocus();
    QTest::keyClick(canvas->viewport(), Qt::Key_Escape);
    QVERIFY(!canvas->holdsToolWork());
    // Still the one step from the validated paste: the cancelled one left no trace in the history.
    QCOMPARE(canvas->historySize(), 2);
}

void tst_Selection::transformHandlesMoveAndResizeTheSelection()
{
    const QImage before = colourful(QSize(200, 150));
    PaintWidget *canvas = open(before);
    ToolManager::instance()->pointerTool()->setShape(PointerTool::Ellipse);
    // An ellipse in the box from 20,20, 40 wide and 20 high. The strokes below aim at this box and
    // at what becomes of it, so a change here moves every later point.
    canvasStroke(canvas, {{20, 20}, {59, 39}});
    action("actionTransform_2")->trigger();
    QVERIFY(action("actionTransform_2")->isChecked());
    // Inside the box: a move.
    canvasStroke(canvas, {{40, 30}, {60, 50}, {90, 80}});
    // The drag went from 40,30 to 90,80, so 50 both ways, and the corner moved from 20,20 to
    // 70,70.
    QCOMPARE(canvas->selection().boundingRect(), QRect(70, 70, 40, 20));
    // The right edge, dragged out: twice as wide, still an ellipse.
    canvasStroke(canvas, {{110, 80}, {130, 80}, {150, 80}});
    // The right edge was at 70 + 40 = 110 and was pulled to 150, so the width grows by 40 to 80
    // while left, top and height stay.
    QCOMPARE(canvas->selection().boundingRect(), QRect(70, 70, 80, 20));
    QCOMPARE(canvas->selection().coverageAt(QPoint(110, 80)), 255);
    // A point near the box's corner is still outside, so the mask was stretched as an ellipse and
    // not replaced by its box.
    QCOMPARE(canvas->selection().coverageAt(QPoint(71, 71)), 0);
    // The pixels stay, and nothing is a step.
    QCOMPARE(canvas->image(), before);
    QCOMPARE(canvas->historySize(), 1);
    // The command is a switch: triggering it a second time turns the handles off.
    action("actionTransform_2")->trigger();
    QVERIFY(!ToolManager::instance()->pointerTool()->transformingSelection());
    // Without handles a drag makes a new selection again.
    canvasStroke(canvas, {{10, 10}, {19, 19}});
    QCOMPARE(canvas->selection().boundingRect(), QRect(10, 10, 10, 10));
}

void tst_Selection::floatingPasteIsScaledAndTurned()
{
    QImage white(200, 150, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    PaintWidget *canvas = open(white);
    QImage blue(20, 10, QImage::Format_ARGB32_Premultiplied);
    blue.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(blue);
    QTRY_VERIFY(action("actionPaste")->isEnabled());
    action("actionPaste")->trigger();
    // The paste's box becomes the selection on request.
    action("actionPaste_and_text_bounding_box")->trigger();
    QCOMPARE(canvas->selection().boundingRect(), QRect(0, 0, 20, 10));
    // Setting an empty mask drops the selection, so only the floating paste is left to transform.
    canvas->setSelection(SelectionMask());
    // This command works on the paste, unlike actionTransform_2, which puts the handles on the
    // selection.
    action("actionTransform")->trigger();
    PointerTool *pointer = ToolManager::instance()->pointerTool();
    QVERIFY(pointer->transformingPaste());
    // The bottom-right corner, with Shift: twice the size, the ratio kept.
    canvasStroke(canvas, {{20, 10}, {30, 15}, {40, 12}}, Qt::LeftButton, Qt::ShiftModifier);
    // The corner went from 20 to 40 across, twice the width. The pointer ended at a height of only
    // 12, but Shift keeps the 2:1 ratio and makes it 20.
    QCOMPARE(pointer->floatingFrame(canvas->toolEnvironment()), QRect(0, 0, 40, 20));
    // A drag outside turns it a quarter about its centre (20, 10).
    canvasStroke(canvas, {{60, 10}, {40, 40}, {20, 50}});
    const QRect turned = pointer->floatingFrame(canvas->toolEnvironment());
    // A turn by 90 degrees swaps 40 x 20 into 20 x 40. The angle comes from mouse positions, so
    // two pixels of rounding are allowed.
    QVERIFY2(qAbs(turned.width() - 20) <= 2 && qAbs(turned.height() - 40) <= 2,
             qPrintable(QStringLiteral("%1 x %2").arg(turned.width()).arg(turned.height())));
    action("actionValidate")->trigger();
    QVERIFY(!canvas->holdsToolWork());
    // The turned paste reaches about 10 to 30 across and down to 30. The point (20, 20) lay just
    // below the unturned paste and is now blue, while (35, 5) lay inside it and is white again.
    QCOMPARE(canvas->image().pixel(20, 20), qRgb(0, 0, 255));
    QCOMPARE(canvas->image().pixel(35, 5), qRgb(255, 255, 255));
    QCOMPARE(canvas->historySize(), 2);
}

void tst_Selection::dragSelectsAndKeysCombine_data()
{
    // Keyboard modifiers are stored as an int and turned back into flags in the test.
    QTest::addColumn<int>("keys");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("coverageAt30_20");
    // A first drag over 10,10 to 39,29, then one over 30,10 to 59,29 with the keys.
    QTest::newRow("plain drag replaces") << int(Qt::NoModifier) << QRect(30, 10, 30, 20) << 255;
    // Together the drags cover 10 to 59, so 50 columns.
    QTest::newRow("shift adds") << int(Qt::ShiftModifier) << QRect(10, 10, 50, 20) << 255;
    // The drags overlap in columns 30 to 39. Without these, 10 to 29 remain, and the probed column
    // 30 is the first one taken away.
    QTest::newRow("ctrl takes away") << int(Qt::ControlModifier) << QRect(10, 10, 20, 20) << 0;
}

void tst_Selection::dragSelectsAndKeysCombine()
{
    QFETCH(int, keys);
    QFETCH(QRect, bounds);
    QFETCH(int, coverageAt30_20);
    PaintWidget *canvas = open(colourful(QSize(80, 60)));
    canvasStroke(canvas, {{10, 10}, {25, 20}, {39, 29}});
    // Checked before the second drag, so that a failure there cannot come from a wrong start.
    QCOMPARE(canvas->selection().boundingRect(), QRect(10, 10, 30, 20));
    canvasStroke(canvas, {{30, 10}, {59, 29}}, Qt::LeftButton, Qt::KeyboardModifiers(keys));
    QCOMPARE(canvas->selection().boundingRect(), bounds);
    QCOMPARE(canvas->selection().coverageAt(QPoint(30, 20)), coverageAt30_20);
    // A click without a drag drops the selection; the pixels never changed.
    canvasClick(canvas, QPoint(5, 5));
    QVERIFY(!canvas->hasSelection());
    QCOMPARE(canvas->image(), colourful(QSize(80, 60)));
    QCOMPARE(canvas->historySize(), 1);
}

void tst_Selection::ellipseShapeLeavesTheCornersOut()
{
    PaintWidget *canvas = open(colourful(QSize(80, 60)));
    ToolManager::instance()->pointerTool()->setShape(PointerTool::Ellipse);
    canvasStroke(canvas, {{10, 10}, {49, 39}});
    const SelectionMask &selection = canvas->selection();
    QCOMPARE(selection.boundingRect(), QRect(10, 10, 40, 30));
    QCOMPARE(selection.coverageAt(QPoint(30, 25)), 255);
    // One pixel in from the box's corner. With the centre at 30,25 and half axes of 20 and 15, its
    // distance measure is (18.5 / 20)² + (13.5 / 15)², about 1.67, and anything above 1 is outside
    // the ellipse.
    QCOMPARE(selection.coverageAt(QPoint(11, 11)), 0);
    QCOMPARE(selection.coverageAt(QPoint(48, 38)), 0);
}

void tst_Selection::selectionBelongsToItsDocument()
{
    PaintWidget *first = open(colourful(QSize(80, 60)));
    canvasStroke(first, {{10, 10}, {30, 30}});
    // Copied, to be compared after another document has been opened and after the first is active
    // again.
    const QRect bounds = first->selection().boundingRect();
    window->palette()->select(ToolManager::instance()->paintBrushTool());
    PaintWidget *second = open(colourful(QSize(80, 60)));
    QVERIFY(!second->hasSelection());
    QCOMPARE(first->selection().boundingRect(), bounds);
    // A canvas's parent is the sub-window that holds it, and this is what the area can activate.
    window->findChild<QMdiArea *>()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow *>(first->parentWidget()));
    QCOMPARE(window->activeCanvas(), first);
    QCOMPARE(first->selection().boundingRect(), bounds);
}

void tst_Selection::commandsNeedingASelectionFollowIt()
{
    PaintWidget *canvas = open(colourful(QSize(80, 60)));
    // Commands that make no sense without a selection. The loops pass each name as the failure
    // message, so the log tells which one was wrong.
    const char *const needing[] = {
        "actionCrop",         "actionCut",        "actionClear",
        "actionBounding_box", "actionContract",   "actionExpand",
        "actionCopy_shape",   "actionSave_shape", "actionOptimized_Clipping"};
    for (const char *name : needing)
        QVERIFY2(!action(name)->isEnabled(), name);
    action("actionSelect_all")->trigger();
    QCOMPARE(canvas->selection().boundingRect(), canvas->image().rect());
    for (const char *name : needing)
        QVERIFY2(action(name)->isEnabled(), name);
    action("actionInvert")->trigger();
    // Everything was selected, so the inverse is empty, and an empty mask has to count as no
    // selection.
    QVERIFY(!canvas->hasSelection());
    for (const char *name : needing)
        QVERIFY2(!action(name)->isEnabled(), name);
    // Invert of nothing selects all.
    action("actionInvert")->trigger();
    QCOMPARE(canvas->selection().boundingRect(), canvas->image().rect());
}

void tst_Selection::strokeAcrossTheEdgeLeavesOutsideByteIdentical()
{
    const QImage before = colourful(QSize(80, 60));
    PaintWidget *canvas = open(before);
    canvasStroke(canvas, {{20, 20}, {49, 39}});
    window->palette()->select(ToolManager::instance()->paintBrushTool());
    // The stroke starts left of the selection, runs through it and ends to the right of it, so
    // both edges are crossed at y = 30.
    canvasStroke(canvas, {{5, 30}, {40, 30}, {75, 30}});
    const QImage after = canvas->image();
    // Without this the next check would also pass if the brush had painted nothing at all.
    QVERIFY(after != before);
    QVERIFY(sameOutside(after, before, QRect(20, 20, 30, 20)));
    QCOMPARE(canvas->historySize(), 2);
    canvas->undo();
    QCOMPARE(canvas->image(), before);
}

void tst_Selection::filterActsInsideTheSelection()
{
    const QImage before = colourful(QSize(80, 60));
    PaintWidget *canvas = open(before);
    canvasStroke(canvas, {{20, 20}, {49, 39}});
    action("actionGrayScale")->trigger();
    QTRY_COMPARE(canvas->historySize(), 2);
    const QImage after = canvas->image();
    // A filter may hand back another pixel format, so the old image is converted before the bytes
    // are compared.
    QVERIFY(sameOutside(after, before.convertToFormat(after.format()), QRect(20, 20, 30, 20)));
    const QRgb inside = after.pixel(30, 30);
    // Equal red, green and blue mean grey, which the coloured source pixel was not.
    QCOMPARE(qRed(inside), qGreen(inside));
    QCOMPARE(qGreen(inside), qBlue(inside));
    // A flip is of the whole picture, selection or not.
    action("actionFlip_Horizontal")->trigger();
    QTRY_COMPARE(canvas->historySize(), 3);
    // In an 80 pixel wide image the first column after the flip is the old column 79, and (0, 0)
    // is outside the selection.
    QCOMPARE(canvas->image().pixel(0, 0), after.pixel(79, 0));
}

// The adjustments and filters that need no dialog, each through the same way into the document.
void tst_Selection::oneClickCommandsActInsideTheSelection_data()
{
    QTest::addColumn<QByteArray>("command");
    // Each name becomes a row of its own, so one failing command does not hide the others.
    for (const char *name : {"actionNegative", "actionAuto_levels", "actionBrightplus",
                             "actionGammaCorrectminus", "actionMore_shadows", "actionDustReduction",
                             "actionOldPhoto", "actionSwirl", "actionSharpen", "actionSolarize"})
        QTest::newRow(name) << QByteArray(name);
}

void tst_Selection::oneClickCommandsActInsideTheSelection()
{
    QFETCH(QByteArray, command);
    const QImage before = colourful(QSize(80, 60));
    PaintWidget *canvas = open(before);
    canvasStroke(canvas, {{20, 20}, {49, 39}});
    const QRect selected(20, 20, 30, 20);
    action(command.constData())->trigger();
    // Waits for the step to be recorded: the opened image is the first state, the command's result
    // the second.
    QTRY_COMPARE(canvas->historySize(), 2);
    const QImage after = canvas->image();
    QVERIFY(sameOutside(after, before.convertToFormat(after.format()), selected));
    // The other half of the check: the pixels inside must differ, or a command that did nothing
    // would pass.
    QVERIFY(after.copy(selected) != before.convertToFormat(after.format()).copy(selected));
    canvas->undo();
    // Undo must bring back every pixel; the conversion keeps a mere difference of format from
    // failing the comparison.
    QCOMPARE(canvas->image().convertToFormat(before.format()), before);
}

void tst_Selection::undoRestoresPixelsAndSelectionTogether()
{
    const QImage before = colourful(QSize(80, 60));
    PaintWidget *canvas = open(before);
    canvasStroke(canvas, {{20, 10}, {49, 29}});
    // A copy of the mask, because the canvas's own changes with the crop.
    const SelectionMask selected = canvas->selection();
    action("actionCrop")->trigger();
    QCOMPARE(canvas->image().size(), QSize(30, 20));
    QCOMPARE(canvas->image(), before.copy(20, 10, 30, 20));
    // After the crop the selected part is the whole image, and the selection is gone.
    QVERIFY(!canvas->hasSelection());
    canvas->undo();
    QCOMPARE(canvas->image(), before);
    // The history keeps the selection along with the pixels, so one undo restores both, and the
    // menu follows.
    QVERIFY(canvas->selection() == selected);
    QVERIFY(action("actionCrop")->isEnabled());
    canvas->redo();
    QCOMPARE(canvas->image().size(), QSize(30, 20));
    QVERIFY(!canvas->hasSelection());
}

void tst_Selection::cutCopyPasteRoundTrip()
{
    const QImage before = colourful(QSize(80, 60));
    PaintWidget *canvas = open(before);
    ToolManager::instance()->pointerTool()->setShape(PointerTool::Ellipse);
    canvasStroke(canvas, {{10, 10}, {39, 29}});
    const SelectionMask selected = canvas->selection();
    // Worked out before the cut, while the pixels are still there, with the mask the command is
    // going to use.
    const QImage expected = selected.cutOut(before);
    action("actionCut")->trigger();
    QTRY_COMPARE(canvas->historySize(), 2);
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
    // This image has an alpha channel, so the cut leaves transparency and not a colour.
    QCOMPARE(qAlpha(canvas->image().pixel(25, 20)), 0);
    QCOMPARE(canvas->image().pixel(5, 5), before.pixel(5, 5));
    QCOMPARE(canvas->image().pixel(10, 10), before.pixel(10, 10)); // a corner outside the ellipse

    // Paste As New Image makes an Untitled document of exactly that.
    QTRY_VERIFY(action("actionPaste_as_new_image")->isEnabled());
    action("actionPaste_as_new_image")->trigger();
    PaintWidget *pasted = window->activeCanvas();
    QVERIFY(pasted != canvas);
    QVERIFY(pasted->filePath().isEmpty());
    QCOMPARE(pasted->image().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);

    // Copy without a selection copies the whole image.
    action("actionCopy")->trigger();
    // The active document is now the pasted one and it has no selection, so its whole image must
    // equal the piece that was cut.
    QCOMPARE(
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32_Premultiplied),
        expected);
}

void tst_Selection::clearOnAnOpaqueImageUsesTheSecondaryColour()
{
    // RGB32 has no alpha channel, so cleared pixels cannot become transparent and need a colour.
    const QImage before = colourful(QSize(80, 60), QImage::Format_RGB32);
    PaintWidget *canvas = open(before);
    canvasStroke(canvas, {{10, 10}, {19, 19}});
    action("actionClear")->trigger();
    QTRY_COMPARE(canvas->historySize(), 2);
    // Red is the secondary colour at start.
    QCOMPARE(canvas->image().pixel(15, 15), qRgb(255, 0, 0));
    QVERIFY(sameOutside(canvas->image(), before, QRect(10, 10, 10, 10)));
}

void tst_Selection::wandSelectsOnlyTheClickedRegion()
{
    // A red disc and, elsewhere, a black square: black pixels are no part of the disc's region.
    QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Without an outline, and with no antialiasing asked for, every pixel of the disc is pure
        // red and every other stays white. The exact colour test below relies on this.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        painter.drawEllipse(QRect(10, 10, 40, 40));
        painter.fillRect(QRect(80, 40, 20, 20), Qt::black);
    }
    // The disc's bounds are measured from the pixels, so the test does not depend on how the
    // painter rounds an ellipse.
    QRect disc;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                disc |= QRect(x, y, 1, 1);
    PaintWidget *canvas = open(image);
    window->palette()->select(ToolManager::instance()->magicWandTool());
    canvasClick(canvas, QPoint(30, 30));
    QCOMPARE(canvas->selection().boundingRect(), disc);
    // The black square was not clicked and does not touch the disc, so it stays out.
    QCOMPARE(canvas->selection().coverageAt(QPoint(90, 50)), 0);
    // Shift adds the square; Ctrl takes the disc away again.
    canvasStroke(canvas, {QPoint(90, 50)}, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(canvas->selection().boundingRect(), disc | QRect(80, 40, 20, 20));
    // A stroke with a single point is a click, used here because it can carry modifier keys.
    canvasStroke(canvas, {QPoint(30, 30)}, Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(canvas->selection().boundingRect(), QRect(80, 40, 20, 20));
    QCOMPARE(canvas->historySize(), 1);
}

void tst_Selection::smallerImageDropsASelectionLeftOutside()
{
    PaintWidget *canvas = open(colourful(QSize(80, 60)));
    // Selects 50 to 70 across and 40 to 50 down, which the two smaller images cut in part and then
    // entirely.
    canvasStroke(canvas, {{50, 40}, {70, 50}});
    canvas->setImage(colourful(QSize(60, 45)));
    // In the 60 x 45 image only columns 50 to 59 and rows 40 to 44 remain, hence 10 x 5.
    QCOMPARE(canvas->selection().boundingRect(), QRect(50, 40, 10, 5));
    canvas->setImage(colourful(QSize(40, 30)));
    QVERIFY(!canvas->hasSelection());
    QVERIFY(!action("actionCrop")->isEnabled());
    canvas->undo();
    // One undo returns to the 60 x 45 image with the selection as it was cut there, not as first
    // drawn.
    QCOMPARE(canvas->selection().boundingRect(), QRect(50, 40, 10, 5));
}

void tst_Selection::previewShowsOnlyInsideTheSelection()
{
    QImage white(80, 60, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    PaintWidget *canvas = open(white);
    canvasStroke(canvas, {{20, 20}, {39, 39}});
    // The preview blackens every pixel it is given, so white left outside the selection shows that
    // the canvas limits the result, not the function.
    canvas->setPreview([](const QImage &pixels) {
        QImage dark = pixels;
        dark.fill(Qt::black);
        return dark;
    });
    // The moving outline is hidden, so that it cannot colour the pixels read below.
    canvas->setSelectionShown(false);
    const QImage shown = canvas->viewport()->grab().toImage();
    // Half a pixel is added to hit the middle of image pixel 30, away from its borders.
    const QPoint inside = canvas->mapFromScene(QPointF(30.5, 30.5));
    const QPoint outside = canvas->mapFromScene(QPointF(10.5, 30.5));
    QCOMPARE(QColor(shown.pixel(inside)), QColor(Qt::black));
    QCOMPARE(QColor(shown.pixel(outside)), QColor(Qt::white));
}

void tst_Selection::antsShowAtEveryZoom_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::newRow("10%") << QStringLiteral("10%");
    QTest::newRow("80%") << QStringLiteral("80%");
    QTest::newRow("800%") << QStringLiteral("800%");
}

void tst_Selection::antsShowAtEveryZoom()
{
    QFETCH(QString, zoom);
    // A grey that is neither black nor white, so each pixel counted below must come from the
    // outline.
    QImage grey(800, 600, QImage::Format_ARGB32_Premultiplied);
    grey.fill(QColor(128, 128, 128));
    PaintWidget *canvas = open(grey);
    // Drawn while the zoom is still 100%; only then is the zoom under test set. The selection is
    // 400 x 300 pixels.
    canvasStroke(canvas, {{40, 30}, {439, 329}});
    canvas->setZoom(zoom);
    // Scrolled to the start, so that the top-left part of the outline is in view at 800%, where it
    // begins at 320,240 from the image's corner.
    canvas->horizontalScrollBar()->setValue(0);
    canvas->verticalScrollBar()->setValue(0);
    const QImage shown = canvas->viewport()->grab().toImage();
    // Along the top edge, between its ends, the ants are black and white screen pixels.
    const QPoint left = canvas->mapFromScene(QPointF(40, 30));
    const QPoint right = canvas->mapFromScene(QPointF(440, 30));
    int black = 0, white = 0;
    // At 800% the right end is 440 * 8 = 3520 pixels from the image's left edge, far beyond the
    // viewport, so the loop also stops at the edge of the grabbed picture. Starting one pixel in
    // leaves out the corner.
    for (int x = left.x() + 1; x < std::min(right.x(), shown.width()); ++x) {
        const QColor c = shown.pixel(x, left.y());
        // A comparison adds 1 when it is true and 0 otherwise.
        black += c == Qt::black;
        white += c == Qt::white;
    }
    QVERIFY2(black > 0 && white > 0, qPrintable(QStringLiteral("%1 black, %2 white, %3 wide")
                                                    .arg(black)
                                                    .arg(white)
                                                    .arg(right.x() - left.x())));
    // Nothing of the kind inside.
    const QPoint middle = canvas->mapFromScene(QPointF(60, 50));
    QCOMPARE(QColor(shown.pixel(middle)), QColor(128, 128, 128));
}

// Creates the full widget application, which the windows here need.
QTEST_MAIN(tst_Selection)
#include "tst_selection.moc"
