/*
 * Exercises the pointer tool at two levels. Some tests drive a tool of their own through the fake
 * environment and look at the shapes it reports. The others send strokes and menu choices to a
 * canvas in a real main window and check its image, overlay, history and the clipboard. The
 * window-level tests share the tool held by the tool manager, so state such as a floating image or
 * a selection must be cleared between tests; init and cleanup do that and rebuild the window.
 */
#include "Fixtures.h"
#include "MainWindow.h"
#include "PaintWidget.h"
#include "PointerTool.h"
#include "ToolDriver.h"
#include "ToolManager.h"

#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "CanvasMouse.h"

namespace {

// A picture whose every pixel differs from its neighbours, so a wrong offset shows.
QImage patterned(const QSize &size)
{
    // For the 100 x 80 start picture nothing wraps: the pixel at (10, 20) is (20, 60, 30). Red
    // would begin to repeat only at x = 128. qRgb gives full alpha, so the premultiplied format
    // stores the values unchanged.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 2 % 256, y * 3 % 256, (x + y) % 256));
    return image;
}

// Bounding rectangle of the pixels that are not fully transparent.
QRect opaqueRect(const QImage &overlay)
{
    return changedRect(overlay, Qt::transparent);
}

} // namespace

class TestPointer : public QObject
{
    Q_OBJECT

private:
    // Returns the entries the menu showed. Without a choice the call serves only to read them.
    QStringList rightClickMenu(const QPoint &point, const QString &choice = QString())
    {
        return canvasContextMenu(canvas, point, choice);
    }

    MainWindow *window = nullptr;
    PaintWidget *canvas = nullptr;
    // Borrowed from the tool manager in init, so it must not be deleted here.
    PointerTool *pointer = nullptr;
    // The reference picture: init loads it into the canvas, and tests build their expected image
    // from a copy of it.
    const QImage start = patterned(QSize(100, 80));

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void croppedKeepsSelectedPixels_data();
    void croppedKeepsSelectedPixels();
    void selectionFrameFollowsDrag_data();
    void selectionFrameFollowsDrag();
    void leftClickWithoutPasteAsksForRedraw();

    void menuEntries_data();
    void menuEntries();
    void cropFromMenuIsOneUndoableStep();
    void degenerateCropChangesNothing_data();
    void degenerateCropChangesNothing();
    void copyPutsWholeDocumentOnClipboard();
    void pasteFloatsDragsAndDropsAsOneStep();
    void pasteAgainDiscardsFloatingImage();
    void transparentPastedPixelsKeepDocument();
};

void TestPointer::initTestCase()
{
    // The in-process clipboard of the offscreen platform: never the user's own.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("clipboard tests run only on the offscreen platform");
}

void TestPointer::init()
{
    // The clipboard lasts for the whole run; an image left by an earlier test would add Paste to
    // the menu.
    QGuiApplication::clipboard()->clear();
    window = new MainWindow;
    window->resize(600, 500);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    canvas = new PaintWidget(start.size());
    window->addDocument(canvas);
    canvas->setImage(start);
    // Chooses the tool the way a user does, so that later canvas strokes reach the pointer tool.
    window->findChild<QToolButton *>(QStringLiteral("toolButtonPointer"))->click();
    QCOMPARE(window->activeCanvas(), canvas);
    pointer = ToolManager::instance()->pointerTool();
}

void TestPointer::cleanup()
{
    // The tool outlives every test: drop any floating image and clear the selection here.
    canvasStroke(canvas, {QPoint(-500, -500)});
    // Discard the document without the unsaved-changes question.
    for (QMdiSubWindow *sub : window->findChild<QMdiArea *>()->subWindowList())
        sub->setWindowModified(false);
    delete window;
    window = nullptr;
}

void TestPointer::croppedKeepsSelectedPixels_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("kept");

    // Both corners belong to the selection: x 10 to 50 and y 10 to 40 give 41 x 31 pixels. Built
    // from these points, the rectangle has a negative width and height, which cropped must cope
    // with.
    QTest::newRow("dragged up and left")
        << QPoint(50, 40) << QPoint(10, 10) << QRect(10, 10, 41, 31);
    QTest::newRow("dragged down and right")
        << QPoint(10, 10) << QPoint(50, 40) << QRect(10, 10, 41, 31);
    // The drag spans x 70 to 200 and y -20 to 50; cut to the image, that leaves x 70 to 99 and y 0
    // to 50, so 30 x 51 pixels.
    QTest::newRow("reaching outside the image")
        << QPoint(70, 50) << QPoint(200, -20) << QRect(QPoint(70, 0), QPoint(99, 50));
    // QRect counts the width as 48 - 50 + 1 = -1, the negative value closest to zero. Columns 48,
    // 49 and 50 must still all be kept.
    QTest::newRow("two pixels to the left")
        << QPoint(50, 40) << QPoint(48, 30) << QRect(QPoint(48, 30), QPoint(50, 40));
}

void TestPointer::croppedKeepsSelectedPixels()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, kept);

    const QImage result = PointerTool::cropped(start, QRect(from, to));
    QCOMPARE(result.size(), kept.size());
    QCOMPARE(result, start.copy(kept));
}

void TestPointer::selectionFrameFollowsDrag_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");

    QTest::newRow("down and right") << QPoint(10, 10) << QPoint(50, 40);
    QTest::newRow("up and left") << QPoint(50, 40) << QPoint(10, 10);
}

namespace {
struct Shape
{
    QPainterPath path;
    int combine;
    bool finished;
};

// The shapes a pointer hands to its canvas.
struct Shapes : QVector<Shape>
{
    explicit Shapes(FakeToolEnvironment &env)
    {
        // The callback keeps a pointer to this list, so the list must stay where it is and the
        // environment must report no shape after it is gone.
        env.onShaped = [this](const QPainterPath &path, int combine, bool finished) {
            append({path, combine, finished});
        };
    }
};
} // namespace

void TestPointer::selectionFrameFollowsDrag()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);

    QImage document = filled(QSize(100, 80), Qt::white);
    PointerTool tool;
    ToolDriver drive(&tool, &document);
    Shapes shaped(drive.env);
    drive.press(from);
    // Goes further out than either end point, so a frame that only grew and never shrank back
    // would fail the check below.
    drive.move(QPoint(95, 75));
    drive.move(to);

    // The shape goes to the canvas, which draws it in screen pixels; the tool overlays nothing.
    QCOMPARE(drive.overlaidCount, 0);
    // One shape for each of the two moves; the press alone reports none.
    QCOMPARE(shaped.count(), 2);
    const QRect frame = QRect(from, to).normalized();
    QCOMPARE(shaped.last().path.boundingRect(), QRectF(frame));
    QCOMPARE(shaped.last().finished, false);

    drive.release(to);
    // The release adds one last shape, and only that one is marked finished.
    QCOMPARE(shaped.count(), 3);
    QCOMPARE(shaped.last().finished, true);
    QCOMPARE(shaped.last().combine, int(Tool::ReplaceSelection));
    QCOMPARE(document, filled(QSize(100, 80), Qt::white));
}

void TestPointer::leftClickWithoutPasteAsksForRedraw()
{
    QImage document = filled(QSize(20, 20), Qt::white);
    PointerTool tool;
    ToolDriver drive(&tool, &document);
    Shapes shaped(drive.env);
    drive.click(QPoint(5, 5));
    // A click selects nothing: an empty shape that drops the selection, and no painting.
    QCOMPARE(drive.paintedCount, 0);
    // Press and release without a move report a single shape, unlike a drag, which also reports
    // one for each move.
    QCOMPARE(shaped.count(), 1);
    QVERIFY(shaped.last().path.isEmpty());
    QCOMPARE(document, filled(QSize(20, 20), Qt::white));
}

void TestPointer::menuEntries_data()
{
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("clipboardImage");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("nothing selected, empty clipboard") << false << false << QStringList{"Copy"};
    QTest::newRow("nothing selected, image on clipboard")
        << false << true << QStringList{"Copy", "Paste"};
    // A selection replaces the whole menu: Copy and Paste both disappear, even though there is an
    // image to paste.
    QTest::newRow("selection, image on clipboard") << true << true << QStringList{"Crop"};
}

void TestPointer::menuEntries()
{
    QFETCH(bool, selection);
    QFETCH(bool, clipboardImage);
    QFETCH(QStringList, entries);

    if (clipboardImage)
        QGuiApplication::clipboard()->setImage(filled(QSize(4, 4), Qt::red));
    else
        QGuiApplication::clipboard()->setText(QStringLiteral("not an image"));
    if (selection)
        canvasStroke(canvas, {QPoint(10, 10), QPoint(30, 30)});
    QCOMPARE(rightClickMenu(QPoint(20, 20)), entries);
}

void TestPointer::cropFromMenuIsOneUndoableStep()
{
    canvasStroke(canvas, {QPoint(50, 40), QPoint(30, 20), QPoint(10, 10)});
    // Read after the drag, so that the comparison below counts the crop alone.
    const int steps = canvas->historySize();
    rightClickMenu(QPoint(20, 20), QStringLiteral("Crop"));

    QCOMPARE(canvas->image(), start.copy(10, 10, 41, 31));
    QCOMPARE(canvas->historySize(), steps + 1);
    // Crop cleared the selection: the next right click offers Copy again.
    QCOMPARE(rightClickMenu(QPoint(5, 5)), QStringList{"Copy"});

    canvas->undo();
    // A single undo must bring back the full 100 x 80 size as well as the pixels.
    QCOMPARE(canvas->image(), start);
}

void TestPointer::degenerateCropChangesNothing_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");

    // A drag wholly beside the image selects nothing, so there is nothing to crop to.
    QTest::newRow("beside the image") << QPoint(150, 40) << QPoint(120, 10);
    // Columns 20 to 60 exist in the image, but rows 120 to 140 lie below its last row, 79; missing
    // it on one axis is enough.
    QTest::newRow("below the image") << QPoint(20, 140) << QPoint(60, 120);
}

void TestPointer::degenerateCropChangesNothing()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);

    canvasStroke(canvas, {from, to});
    const int steps = canvas->historySize();
    // Attached after the drag, so that only signals from the menu choice are counted.
    QSignalSpy changed(canvas, &PaintWidget::contentChanged);
    rightClickMenu(QPoint(20, 20), QStringLiteral("Crop"));

    QCOMPARE(canvas->image(), start);
    QCOMPARE(canvas->historySize(), steps);
    QCOMPARE(changed.count(), 0);
}

void TestPointer::copyPutsWholeDocumentOnClipboard()
{
    // A floating pasted image is not part of the document and is not copied.
    QGuiApplication::clipboard()->setImage(filled(QSize(10, 10), Qt::red));
    rightClickMenu(QPoint(50, 50), QStringLiteral("Paste"));
    rightClickMenu(QPoint(50, 50), QStringLiteral("Copy"));
    // QImage treats pictures of different formats as unequal, and the clipboard may return another
    // format than the document's.
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(start.format()), start);
}

void TestPointer::pasteFloatsDragsAndDropsAsOneStep()
{
    const QImage red = filled(QSize(20, 10), Qt::red);
    QGuiApplication::clipboard()->setImage(red);
    QImage shown;
    // Read before pasting: neither the paste nor the drag may add a step, only the drop.
    const int steps = canvas->historySize();
    rightClickMenu(QPoint(50, 50), QStringLiteral("Paste"));
    shown = canvas->toolOverlay();
    QCOMPARE(shown.convertToFormat(red.format()), red); // at the top-left corner
    QCOMPARE(canvas->image(), start);

    // A drag that starts inside the floating image moves it; the frame around it is red.
    canvasStroke(canvas, {QPoint(5, 5), QPoint(20, 15), QPoint(35, 25)});
    shown = canvas->toolOverlay();
    // The drag runs from (5, 5) to (35, 25), an offset of (30, 20), so the 20 x 10 image moves
    // from the corner to (30, 20). The stop on the way must not be counted twice.
    QCOMPARE(opaqueRect(shown), QRect(30, 20, 20, 10));
    QCOMPARE(shown.pixelColor(30, 20), QColor(Qt::red));
    QCOMPARE(canvas->image(), start);
    QCOMPARE(canvas->historySize(), steps);

    // A click outside drops it where it was dragged, as one history step.
    canvasStroke(canvas, {QPoint(90, 70)});
    QImage expected = start;
    // The temporary painter ends with this statement, so the image is complete before it is
    // compared.
    QPainter(&expected).drawImage(30, 20, red);
    QCOMPARE(canvas->image(), expected);
    QCOMPARE(canvas->historySize(), steps + 1);

    canvas->undo();
    QCOMPARE(canvas->image(), start);
}

void TestPointer::pasteAgainDiscardsFloatingImage()
{
    // Hands the images to the tool directly, without the clipboard or the menu.
    pointer->setPastedImage(canvas->toolEnvironment(), filled(QSize(30, 30), Qt::red));
    pointer->setPastedImage(canvas->toolEnvironment(), filled(QSize(10, 10), Qt::blue));
    // (20, 20) lay inside the first image but is outside the second: the click drops.
    canvasStroke(canvas, {QPoint(20, 20)});
    // Only blue is expected: had the second paste dropped the first image, red would remain around
    // the blue square, up to x and y = 29.
    QImage expected = start;
    QPainter(&expected).fillRect(0, 0, 10, 10, Qt::blue);
    QCOMPARE(canvas->image(), expected);
}

void TestPointer::transparentPastedPixelsKeepDocument()
{
    QImage pasted = filled(QSize(10, 10), Qt::transparent);
    // Only the left five columns are green. Columns 5 to 9 stay transparent, and there the
    // document's pattern must survive the drop.
    QPainter(&pasted).fillRect(0, 0, 5, 10, Qt::green);
    pointer->setPastedImage(canvas->toolEnvironment(), pasted);
    // Lies outside the 10 x 10 image, so the click drops it instead of starting a drag.
    canvasStroke(canvas, {QPoint(60, 60)});
    QImage expected = start;
    QPainter(&expected).fillRect(0, 0, 5, 10, Qt::green);
    QCOMPARE(canvas->image(), expected);
}

QTEST_MAIN(TestPointer)
#include "tst_pointer.moc"
