/*
 * Exercises PaintWidget through synthetic mouse and wheel events and through direct calls, and
 * checks its zoom, scrolling, file opening, history, tool handling and displayed picture. The
 * canvas passes presses and moves to a small test tool, which writes pixels into the image its
 * environment offers and reports the rectangle it changed. The tests then read the image, the
 * history counters and the signal counts to see what came of it. Views that receive strokes are
 * shown and given their tool before the first event. Where a tool is used it is declared before
 * the view, so it is destroyed after it.
 */
#include "PaintWidget.h"
#include "Tool.h"

#include <QApplication>
#include <QFutureWatcher>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Paints one pixel of the pressed colour at every press and move point, and records what reached
// it.
class PixelTool : public Tool
{
public:
    // Holds the buttons in the order they were pressed, so that a test can compare the whole
    // sequence and not just a count.
    QList<Qt::MouseButton> presses;
    int moves = 0;
    int commits = 0;
    QColor color = Qt::black;

    void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button) override
    {
        // Noted before plotting, so a press beside the image counts too:
        // clickWithoutPaintingRecordsNothing presses at (-5, -5) and expects one entry here
        // although no pixel changes.
        presses << button;
        plot(env, point);
    }
    void mouseMove(ToolEnvironment &env, const QPoint &point) override
    {
        // Counted ahead of the bounds check in plot, so the number tells how many moves the view
        // let through, not how many painted.
        ++moves;
        plot(env, point);
    }
    // Does no work of its own; the count shows when setTool finished the pending work of the tool
    // it was replacing or selecting again.
    void commit(ToolEnvironment &) override { ++commits; }
    QCursor cursor() override { return QCursor(Qt::CrossCursor); }
    // Lets a test ask for a cursor at a moment of its choosing, also after the view has moved on
    // to another tool.
    void announceCursor(const QCursor &c) { emit cursorChanged(c); }
    // Hands the view a picture to display on top of its image. Nothing is written to the image and
    // nothing is reported as painted, which is the difference from plot.
    void showOverlay(ToolEnvironment &env, const QImage &overlay)
    {
        env.overlaidEverywhere(overlay, QPainter::CompositionMode_SourceOver);
    }

private:
    void plot(ToolEnvironment &env, const QPoint &point)
    {
        QImage *target = env.image();
        // Without an image, or with a point outside it, the tool returns before reportPainted, so
        // the view hears of no change and has no step to record.
        if (!target || !target->rect().contains(point))
            return;
        target->setPixelColor(point, color);
        // The rectangle covers just the pixel written. The history tests depend on it: a stroke
        // has to undo exactly, yet cost less than a copy of the image.
        reportPainted(env, QRect(point, QSize(1, 1)));
    }
};

// Mouse events straight to the viewport, with exact buttons, at image coordinates (zoom 1).
void send(PaintWidget &view, QEvent::Type type, QPoint imagePoint, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    // mapFromScene rounds to whole viewport pixels. The quarter pixel aims inside the image pixel
    // instead of at its corner, where rounding could pick a neighbour.
    const QPoint pos = view.mapFromScene(QPointF(imagePoint) + QPointF(0.25, 0.25));
    // `button` is the one that caused the event and `buttons` those held during it. A move
    // therefore passes Qt::NoButton as the first and the dragging button as the second.
    QMouseEvent event(type, pos, view.viewport()->mapToGlobal(pos), button, buttons,
                      Qt::NoModifier);
    // sendEvent delivers at once, without the event queue, so the image and the counters can be
    // checked as soon as it returns.
    QApplication::sendEvent(view.viewport(), &event);
}

// For tests that send strokes or need the real window size. A failed wait marks the test as
// failed, but QVERIFY returns from this helper alone and the caller carries on.
void showView(PaintWidget &view)
{
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

// Sends a press at the first point, a move to each further point and a release at the last. The
// list must not be empty, as first() and last() need an element; a single point gives a click
// without a move.
void stroke(PaintWidget &view, const QList<QPoint> &points, Qt::MouseButton button = Qt::LeftButton)
{
    send(view, QEvent::MouseButtonPress, points.first(), button, button);
    for (int i = 1; i < points.size(); ++i)
        send(view, QEvent::MouseMove, points[i], Qt::NoButton, button);
    // The released button is no longer among those held, hence Qt::NoButton as the last argument.
    send(view, QEvent::MouseButtonRelease, points.last(), button, Qt::NoButton);
}

// What the canvas shows of its image, one pixel per image pixel, over transparency.
QImage shownPicture(const PaintWidget &view)
{
    // Rendering the scene, not grabbing the viewport, makes the result independent of zoom and
    // scroll position and works for a view that was not shown, as in the checkerboard and overlay
    // tests.
    QImage picture(view.image().size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so any place the scene leaves unpainted would otherwise
    // read as noise.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Source and target are the same rectangle, so nothing is scaled and a pixel can be compared
    // by its image coordinates.
    view.scene()->render(&painter, QRectF(picture.rect()), QRectF(picture.rect()));
    return picture;
}

} // namespace

// Qt Test runs the private slots as tests in the order declared. One whose name ends in _data
// fills a table for its namesake, which then runs once per row and fetches the columns by name.
// The class has no fields: each test builds its own views and leaves nothing to the next.
class TestPaintWidget : public QObject
{
    Q_OBJECT
private slots:
    void newImageIsWhiteAndPremultiplied();
    void fitToViewShrinksButNeverEnlarges_data();
    void fitToViewShrinksButNeverEnlarges();
    void fitBeforeShowingWaitsForTheRealSize();
    void autoFitFollowsResizesUntilTheUserZooms();
    void ctrlWheelZoomsGeometricallyWithinLimits();
    void ctrlWheelKeepsThePointUnderThePointer();
    void wheelScrolls_data();
    void wheelScrolls();
    void setZoomReadsPercentText_data();
    void setZoomReadsPercentText();
    void unreadableFileGivesNullImageAndReason_data();
    void unreadableFileGivesNullImageAndReason();
    void paletteImagesOpenPaintable_data();
    void paletteImagesOpenPaintable();
    void historyTruncatesRedoTailOnNewStroke();
    void clickWithoutPaintingRecordsNothing();
    void undoAndRedoAtTheEndsDoNothing();
    void undoRestoresSizeAndSceneRect();
    void setImageChangesSceneRectOnlyForNewSize();
    void middleButtonPressesButDoesNotDrag();
    void sharedToolPaintsOnlyTheCanvasPressed();
    void previousToolCannotChangeCursor();
    void checkerboardShowsFromTheStart();
    void overlayIsShownButNotWritten();
    void strokeAfterAWholeImageStateUndoesExactly_data();
    void strokeAfterAWholeImageStateUndoesExactly();
};

// Reads the last pixel, (29, 19), so a fill that stopped short would show. The opened state itself
// is not a step: there is nothing to undo or redo yet.
void TestPaintWidget::newImageIsWhiteAndPremultiplied()
{
    PaintWidget view(QSize(30, 20));
    const QImage image = view.image();
    QCOMPARE(image.size(), QSize(30, 20));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(image.pixelColor(29, 19), QColor(Qt::white));
    QCOMPARE(view.sceneRect(), QRectF(0, 0, 30, 20));
    QVERIFY(!view.canUndo());
    QVERIFY(!view.canRedo());
}

// The expected scale is the smaller of the width and height ratios, capped at 1. For 1000x300 in
// 400x300 the ratios are 0.4 and 1, giving 0.4; for 300x200 both exceed 1, so it stays at 1; for
// 900x900 in 500x333 the height decides with 333 / 900 = 0.37.
void TestPaintWidget::fitToViewShrinksButNeverEnlarges_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<float>("scale");
    QTest::newRow("800x600 in 400x300 fits at 50%") << QSize(800, 600) << QSize(400, 300) << 0.5f;
    QTest::newRow("300x200 stays at 100%") << QSize(300, 200) << QSize(400, 300) << 1.0f;
    QTest::newRow("1000x300 is limited by its width")
        << QSize(1000, 300) << QSize(400, 300) << 0.4f;
    QTest::newRow("900x900 in 333 high rounds down") << QSize(900, 900) << QSize(500, 333) << 0.37f;
}

void TestPaintWidget::fitToViewShrinksButNeverEnlarges()
{
    QFETCH(QSize, size);
    QFETCH(QSize, room);
    QFETCH(float, scale);
    PaintWidget view(size);
    // A frame would take its width from the viewport, and the room for the image would be less
    // than the table says.
    view.setFrameShape(QFrame::NoFrame);
    view.resize(room);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Starts at a scale no row expects, so the fit has something to change in the 100% row too.
    // The spy comes after this call and counts the fit alone.
    view.setZoom(QStringLiteral("300%"));
    QSignalSpy zoom(&view, &PaintWidget::zoomChanged);
    view.fitToView();
    QCOMPARE(zoom.count(), 1);
    // Compared with a tolerance because scales such as 0.37 and 0.4 have no exact binary value.
    QVERIFY2(qAbs(view.scale() - scale) < 0.001f, qPrintable(QString::number(view.scale())));
    QCOMPARE(view.transform().m11(), double(view.scale()));
    // The fitted image needs no scroll bar.
    QCoreApplication::processEvents();
    QVERIFY(!view.horizontalScrollBar()->isVisible());
    QVERIFY(!view.verticalScrollBar()->isVisible());
}

// The fit is asked for while the view has neither a parent nor a real size, and has to be carried
// out once the layout gives it 400x300: 400 / 800 = 0.5. A fit made at once against 640x480 would
// leave 0.8.
void TestPaintWidget::fitBeforeShowingWaitsForTheRealSize()
{
    // Not the 640 x 480 that an unshown view pretends to have: the size it is shown at.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new PaintWidget(QSize(800, 600));
    view->setFrameShape(QFrame::NoFrame);
    view->fitToView();
    // The layout makes the view a child of the window, which deletes it; no delete is needed here.
    layout->addWidget(view);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(view->scale(), 0.5f);
    // Once shown, a resize does not refit unless the auto fit is on.
    window.resize(200, 150);
    // Once the view has the new size, it has had its chance to refit.
    QTRY_COMPARE_WITH_TIMEOUT(view->size(), QSize(200, 150), 30000);
    // A refit to 200x150 would have made this 0.25.
    QCOMPARE(view->scale(), 0.5f);
}

// With the auto fit on, the 800x600 image follows the view: 0.5 at 400x300, then 0.25 at 200x150,
// and these fits do not end the mode. An explicit setZoom does end it, with one autoFitEnded.
void TestPaintWidget::autoFitFollowsResizesUntilTheUserZooms()
{
    PaintWidget view(QSize(800, 600));
    view.setFrameShape(QFrame::NoFrame);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy ended(&view, &PaintWidget::autoFitEnded);
    view.setAutoFit(true);
    // Checked without waiting: switching the auto fit on fits at once, not at the next resize.
    QCOMPARE(view.scale(), 0.5f);
    view.resize(200, 150);
    QTRY_COMPARE(view.scale(), 0.25f);
    QCOMPARE(ended.count(), 0);
    view.setZoom(QStringLiteral("100%"));
    QCOMPARE(ended.count(), 1);
    QVERIFY(!view.autoFit());
    view.resize(400, 300);
    // An unchanged scale means something only once the view has its new size; an auto fit still
    // active would then go to 0.5.
    QTRY_COMPARE_WITH_TIMEOUT(view.size(), QSize(400, 300), 30000);
    QCOMPARE(view.scale(), 1.0f);
}

namespace {
// Sends one wheel event to the viewport. `delta` is the angle in Qt's eighths of a degree, so 120
// is one notch of a common wheel, and `at` is in viewport coordinates, from which the global
// position is worked out.
void turnWheel(PaintWidget &view, const QPoint &delta, Qt::KeyboardModifiers modifiers,
               const QPointF &at = QPointF(10, 10))
{
    QWheelEvent event(at, view.viewport()->mapToGlobal(at.toPoint()), QPoint(), delta, Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
}
} // namespace

// Each notch up multiplies the scale by 1.1, so two give 1.21 and not the 1.2 of a fixed
// increment. Unlimited, the 40 further turns would reach about 55 (1.1 to the power of 42); the
// scale stops at 8 instead, and on the way down at 0.1.
void TestPaintWidget::ctrlWheelZoomsGeometricallyWithinLimits()
{
    PaintWidget view(QSize(100, 100));
    QSignalSpy zoom(&view, &PaintWidget::zoomChanged);
    auto turn = [&view](int delta) { turnWheel(view, QPoint(0, delta), Qt::ControlModifier); };
    // Wheel up enlarges.
    turn(120);
    QCOMPARE(view.scale(), 1.1f);
    turn(120);
    QVERIFY(qAbs(view.scale() - 1.21f) < 0.0001f);
    QCOMPARE(zoom.count(), 2);
    for (int i = 0; i < 40; ++i)
        turn(120);
    QCOMPARE(view.scale(), 8.0f);
    for (int i = 0; i < 80; ++i)
        turn(-120);
    QCOMPARE(view.scale(), 0.1f);
    // A fit below the lower limit is not pushed up by a turn that shrinks.
    view.setZoom(QStringLiteral("5%"));
    // At 0.05 the scale is already under the wheel's lower limit of 0.1. Plain clamping would
    // enlarge the image on a turn meant to shrink it, so the scale has to stay where it is.
    turn(-120);
    QCOMPARE(view.scale(), 0.05f);
}

// The pointer is placed well off the centre, since a zoom about the centre of the view would pass
// unnoticed there. Five notches give 1.1 to the power of 5, about 1.61, and a zoom about the
// centre would move the point under the pointer by dozens of scene units. The tolerance of 2
// leaves room for scroll positions being whole pixels.
void TestPaintWidget::ctrlWheelKeepsThePointUnderThePointer()
{
    PaintWidget view(QSize(1000, 1000));
    view.resize(300, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QPointF pointer(40, 200);
    const QPointF before = view.mapToScene(pointer.toPoint());
    for (int i = 0; i < 5; ++i)
        turnWheel(view, QPoint(0, 120), Qt::ControlModifier, pointer);
    QVERIFY(view.scale() > 1.5f);
    const QPointF after = view.mapToScene(pointer.toPoint());
    QVERIFY2(QLineF(before, after).length() < 2.0, qPrintable(QStringLiteral("%1,%2 -> %3,%4")
                                                                  .arg(before.x())
                                                                  .arg(before.y())
                                                                  .arg(after.x())
                                                                  .arg(after.y())));
}

void TestPaintWidget::wheelScrolls_data()
{
    QTest::addColumn<QPoint>("delta");
    // Stored as int; wheelScrolls turns it back into modifier flags.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("horizontal"); // -1 left, 0 unchanged, 1 right
    QTest::addColumn<int>("vertical");
    QTest::newRow("down scrolls down") << QPoint(0, -120) << int(Qt::NoModifier) << 0 << 1;
    QTest::newRow("up scrolls up") << QPoint(0, 120) << int(Qt::NoModifier) << 0 << -1;
    QTest::newRow("shift down scrolls right")
        << QPoint(0, -120) << int(Qt::ShiftModifier) << 1 << 0;
    QTest::newRow("shift up scrolls left") << QPoint(0, 120) << int(Qt::ShiftModifier) << -1 << 0;
    QTest::newRow("sideways wheel") << QPoint(-120, 0) << int(Qt::NoModifier) << 1 << 0;
}

// A wheel turn without Ctrl must scroll along the expected axis, leave the other bar where it was
// and not touch the zoom.
void TestPaintWidget::wheelScrolls()
{
    QFETCH(QPoint, delta);
    QFETCH(int, modifiers);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    PaintWidget view(QSize(2000, 2000));
    view.resize(300, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QScrollBar *h = view.horizontalScrollBar();
    QScrollBar *v = view.verticalScrollBar();
    // Both bars start halfway, because a bar at one of its ends could not show a movement beyond
    // it.
    h->setValue((h->minimum() + h->maximum()) / 2);
    v->setValue((v->minimum() + v->maximum()) / 2);
    const int h0 = h->value();
    const int v0 = v->value();
    turnWheel(view, delta, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(view.scale(), 1.0f);
    // Reduces a change to its sign, so the test fixes the direction and leaves open how far one
    // notch scrolls.
    const auto direction = [](int change) { return change > 0 ? 1 : change < 0 ? -1 : 0; };
    QCOMPARE(direction(h->value() - h0), horizontal);
    QCOMPARE(direction(v->value() - v0), vertical);
}

void TestPaintWidget::setZoomReadsPercentText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("scale");
    QTest::newRow("percent") << "150%" << 1.5f;
    QTest::newRow("no percent sign") << "75" << 0.75f;
    QTest::newRow("fraction of a percent") << "33%" << 0.33f;
    // Texts without a positive number keep the zoom as it was.
    QTest::newRow("empty") << "" << 2.0f;
    QTest::newRow("not a number") << "abc" << 2.0f;
    QTest::newRow("zero") << "0%" << 2.0f;
    QTest::newRow("negative") << "-50%" << 2.0f;
}

// The starting scale of 2.0 differs from what the readable texts give, so a text that is ignored
// can be told from one that is applied, and from a fall back to 100%. The view's transform has to
// follow scale(). Unlike fitToView and the Ctrl wheel, setZoom emits no zoomChanged, whether or
// not it takes the text.
void TestPaintWidget::setZoomReadsPercentText()
{
    QFETCH(QString, text);
    QFETCH(float, scale);
    PaintWidget view(QSize(10, 10));
    view.setZoom(QStringLiteral("200%"));
    QSignalSpy zoom(&view, &PaintWidget::zoomChanged);
    view.setZoom(text);
    QCOMPARE(view.scale(), scale);
    QCOMPARE(view.transform().m11(), double(scale));
    QCOMPARE(zoom.count(), 0);
}

void TestPaintWidget::unreadableFileGivesNullImageAndReason_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("directory");
    // Empty contents without the directory flag mean that no file is written at all.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("not an image") << QByteArray("hello, world\n") << false;
    // The length is given because the data contains zero bytes, at the first of which a plain
    // string would end. The 16 bytes stop right after the name of the first chunk, so the
    // signature is that of a PNG but no size can be read.
    QTest::newRow("truncated png") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false;
    QTest::newRow("directory") << QByteArray() << true;
}

// Opening such a path still gives a usable view object: the image is null, the reason is in
// loadError(), and filePath() keeps the path asked for.
void TestPaintWidget::unreadableFileGivesNullImageAndReason()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, directory);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("picture.png"));
    if (directory)
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("picture.png")));
    else if (!contents.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    PaintWidget view(path);
    QVERIFY(view.image().isNull());
    QVERIFY(!view.loadError().isEmpty());
    QCOMPARE(view.filePath(), path);
}

void TestPaintWidget::paletteImagesOpenPaintable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("gif") << "a.gif" << QByteArray("gif");
    QTest::newRow("pbm") << "a.pbm" << QByteArray("pbm");
    QTest::newRow("indexed png") << "a.png" << QByteArray("png");
}

// QImage::setPixelColor does not write to palette or one-bit images. The black pixel can therefore
// arrive only if the view holds the opened picture in a format with direct colours.
void TestPaintWidget::paletteImagesOpenPaintable()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QImage source(12, 12, QImage::Format_RGB32);
    source.fill(Qt::white);
    QImage indexed =
        source.convertToFormat(format == "pbm" ? QImage::Format_Mono : QImage::Format_Indexed8);
    // Qt writes no GIFs, so the GIF is made by hand: a 1x1 white picture.
    if (format == "gif") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs="));
    } else {
        QVERIFY(indexed.save(path, format));
    }
    PixelTool tool;
    PaintWidget view(path);
    QVERIFY(!view.image().isNull());
    showView(view);
    view.setTool(&tool);
    // The stroke goes to the corner pixel because the GIF has no other.
    stroke(view, {QPoint(0, 0)});
    QCOMPARE(view.image().pixelColor(0, 0), QColor(Qt::black));
    // The opened state and the stroke.
    QCOMPARE(view.historySize(), 2);
}

// The history counts states, the opened one included, and positions start at 0: three strokes give
// size 4 and position 3. Two undos lead back to position 1; the next stroke drops the two undone
// states and adds its own, giving size 3 and position 2.
void TestPaintWidget::historyTruncatesRedoTailOnNewStroke()
{
    PixelTool tool;
    PaintWidget view(QSize(20, 20));
    showView(view);
    view.setTool(&tool);
    QSignalSpy changed(&view, &PaintWidget::contentChanged);

    for (int i = 0; i < 3; ++i)
        stroke(view, {QPoint(i, 0), QPoint(i, 1), QPoint(i, 2)});
    QCOMPARE(view.historySize(), 4);
    QCOMPARE(view.historyPosition(), 3);
    // Three pixels painted and one end of stroke, per stroke.
    QCOMPARE(changed.count(), 12);

    view.undo();
    view.undo();
    QCOMPARE(view.historyPosition(), 1);
    // The first stroke, in column 0, is still there, while the second, in column 1, has been
    // undone.
    QCOMPARE(view.image().pixelColor(0, 2), QColor(Qt::black));
    QCOMPARE(view.image().pixelColor(1, 2), QColor(Qt::white));
    QVERIFY(view.canRedo());

    stroke(view, {QPoint(10, 10)});
    QCOMPARE(view.historySize(), 3);
    QCOMPARE(view.historyPosition(), 2);
    QVERIFY(!view.canRedo());
    QVERIFY(view.canUndo());
    QCOMPARE(view.image().pixelColor(10, 10), QColor(Qt::black));
    QCOMPARE(view.image().pixelColor(1, 2), QColor(Qt::white));
}

// A press that reaches the tool is not yet a change: since nothing is reported as painted, the end
// of the stroke adds no state and emits no contentChanged.
void TestPaintWidget::clickWithoutPaintingRecordsNothing()
{
    PixelTool tool;
    PaintWidget view(QSize(20, 20));
    showView(view);
    view.setTool(&tool);
    QSignalSpy changed(&view, &PaintWidget::contentChanged);
    stroke(view, {QPoint(-5, -5)}); // beside the image: the tool paints nothing
    QCOMPARE(tool.presses.size(), 1);
    QCOMPARE(view.historySize(), 1);
    QCOMPARE(changed.count(), 0);
}

void TestPaintWidget::undoAndRedoAtTheEndsDoNothing()
{
    PaintWidget view(QSize(5, 5));
    QSignalSpy changed(&view, &PaintWidget::contentChanged);
    view.undo();
    view.redo();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(view.historyPosition(), 0);

    view.setImage(view.image()); // no change, no step
    QCOMPARE(view.historySize(), 1);
    QImage changedImage = view.image();
    // Writing detaches this copy from the view's picture, so setImage gets an image that differs
    // from the current one, here in a single pixel.
    changedImage.setPixel(2, 2, qRgb(1, 2, 3));
    view.setImage(changedImage);
    QCOMPARE(view.historySize(), 2);
    // Drops the signal from setImage so that the counts below belong to redo and undo alone.
    changed.clear();
    view.redo(); // at the end
    QCOMPARE(changed.count(), 0);
    view.undo();
    QCOMPARE(changed.count(), 1);
    QVERIFY(view.canRedo());
}

// A quarter turn swaps the unequal sides, so a scene rectangle left over from the other state
// would show. Undo and redo both have to set it along with the image.
void TestPaintWidget::undoRestoresSizeAndSceneRect()
{
    PaintWidget view(QSize(300, 200));
    view.setImage(view.image().transformed(QTransform().rotate(90)));
    QCOMPARE(view.image().size(), QSize(200, 300));
    QCOMPARE(view.sceneRect(), QRectF(0, 0, 200, 300));
    view.undo();
    QCOMPARE(view.image().size(), QSize(300, 200));
    QCOMPARE(view.sceneRect(), QRectF(0, 0, 300, 200));
    view.redo();
    QCOMPARE(view.sceneRect(), QRectF(0, 0, 200, 300));
}

void TestPaintWidget::setImageChangesSceneRectOnlyForNewSize()
{
    PaintWidget view(QSize(300, 200));
    QImage other(300, 200, QImage::Format_ARGB32_Premultiplied);
    other.fill(Qt::green);
    // A scene rectangle set by hand survives a same-size replacement.
    view.setSceneRect(QRectF(0, 0, 10, 10));
    view.setImage(other);
    QCOMPARE(view.sceneRect(), QRectF(0, 0, 10, 10));
    QCOMPARE(view.image().pixelColor(0, 0), QColor(Qt::green));
    // Left unfilled, as only its size is looked at.
    view.setImage(QImage(200, 300, QImage::Format_ARGB32_Premultiplied));
    QCOMPARE(view.sceneRect(), QRectF(0, 0, 200, 300));
}

// The press reaches the tool whichever button made it, but none of the first three moves does: one
// with the middle button held, one with left and right together, one with no button. The
// right-button stroke then adds a press and one move, which brings the count to 1.
void TestPaintWidget::middleButtonPressesButDoesNotDrag()
{
    PixelTool tool;
    PaintWidget view(QSize(20, 20));
    showView(view);
    view.setTool(&tool);
    send(view, QEvent::MouseButtonPress, QPoint(2, 2), Qt::MiddleButton, Qt::MiddleButton);
    send(view, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::MiddleButton);
    send(view, QEvent::MouseMove, QPoint(4, 4), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    send(view, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    send(view, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::MiddleButton, Qt::NoButton);
    QCOMPARE(tool.presses, QList<Qt::MouseButton>{Qt::MiddleButton});
    QCOMPARE(tool.moves, 0);
    stroke(view, {QPoint(1, 1), QPoint(2, 1)}, Qt::RightButton);
    QCOMPARE(tool.moves, 1);
}

// One tool may serve several canvases, because the image to paint on comes with the environment of
// each call and not from the last setTool. The stroke on `a` must leave the pixels, history and
// signals of `b` alone.
void TestPaintWidget::sharedToolPaintsOnlyTheCanvasPressed()
{
    PixelTool tool;
    PaintWidget a(QSize(20, 20));
    PaintWidget b(QSize(20, 20));
    showView(a);
    showView(b);
    a.setTool(&tool);
    b.setTool(&tool); // b gave the tool its image last
    QSignalSpy changedA(&a, &PaintWidget::contentChanged);
    QSignalSpy changedB(&b, &PaintWidget::contentChanged);
    stroke(a, {QPoint(3, 3), QPoint(4, 3)});
    QCOMPARE(a.image().pixelColor(3, 3), QColor(Qt::black));
    QCOMPARE(b.image().pixelColor(3, 3), QColor(Qt::white));
    QCOMPARE(a.historySize(), 2);
    QCOMPARE(b.historySize(), 1);
    QVERIFY(changedA.count() > 0);
    QCOMPARE(changedB.count(), 0);
}

void TestPaintWidget::previousToolCannotChangeCursor()
{
    PixelTool first;
    PixelTool second;
    PaintWidget view(QSize(20, 20));
    view.setTool(&first);
    view.setTool(&second);
    // Replacing a tool commits its pending work, and does so once.
    QCOMPARE(first.commits, 1);
    QCOMPARE(view.cursor().shape(), Qt::CrossCursor);
    // The replaced tool still exists and can emit, but its cursor must no longer reach the view;
    // the same request from the current tool does.
    first.announceCursor(QCursor(Qt::WaitCursor));
    QCOMPARE(view.cursor().shape(), Qt::CrossCursor);
    second.announceCursor(QCursor(Qt::PointingHandCursor));
    QCOMPARE(view.cursor().shape(), Qt::PointingHandCursor);
    // Selecting the same tool again still finishes its pending work first.
    view.setTool(&second);
    QCOMPARE(second.commits, 1);
}

void TestPaintWidget::checkerboardShowsFromTheStart()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clear.png"));
    QImage clear(16, 16, QImage::Format_ARGB32);
    // Fully transparent, so the colours read below come from the board alone.
    clear.fill(Qt::transparent);
    QVERIFY(clear.save(path));

    // Before any tool: a document just opened already shows it.
    PaintWidget view(path);
    const QImage shown = shownPicture(view);
    // The squares are 8 pixels wide and the one at the origin is grey. Pixel (8, 0) lies in square
    // (1, 0) and (0, 8) in square (0, 1), both white; (15, 15) lies in square (1, 1), which is
    // grey again.
    QCOMPARE(shown.pixelColor(0, 0), QColor(220, 220, 220));
    QCOMPARE(shown.pixelColor(8, 0), QColor(255, 255, 255));
    QCOMPARE(shown.pixelColor(0, 8), QColor(255, 255, 255));
    QCOMPARE(shown.pixelColor(15, 15), QColor(220, 220, 220));
}

void TestPaintWidget::overlayIsShownButNotWritten()
{
    PixelTool tool;
    PaintWidget view(QSize(10, 10));
    view.setTool(&tool);
    QImage overlay(10, 10, QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    overlay.setPixelColor(5, 5, Qt::blue);
    QSignalSpy changed(&view, &PaintWidget::contentChanged);
    // No mouse event is under way to supply an environment, so the view is asked for its own.
    tool.showOverlay(view.toolEnvironment(), overlay);
    QCOMPARE(shownPicture(view).pixelColor(5, 5), QColor(Qt::blue));
    QCOMPARE(view.image().pixelColor(5, 5), QColor(Qt::white));
    QCOMPARE(changed.count(), 0);
    view.setTool(&tool); // recomposing removes the overlay
    QCOMPARE(shownPicture(view).pixelColor(5, 5), QColor(Qt::white));
}

// After opening, a whole-image step or its undo, the history's copy of the state is made aside;
// a stroke then, before or after that copy is in place, changes its pixels only and undoes to the
// exact state before it.
void TestPaintWidget::strokeAfterAWholeImageStateUndoesExactly_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("waitForTheCopy");
    // Three states, each with and without the wait, give six rows.
    for (const char *state : {"opened", "after a whole-image step", "after its undo"}) {
        QTest::newRow(qPrintable(QString(state) + ", at once")) << state << false;
        QTest::newRow(qPrintable(QString(state) + ", once copied")) << state << true;
    }
}

// Brings the canvas into the row's state, paints three pixels and goes back and forth over them.
// The byte limit is one image, 64 x 48 x 4 = 12288 bytes, for a picture just opened; in the other
// states it is two, which leaves room for what a whole-image step may hold.
void TestPaintWidget::strokeAfterAWholeImageStateUndoesExactly()
{
    QFETCH(QString, state);
    QFETCH(bool, waitForTheCopy);
    QImage picture(64, 48, QImage::Format_ARGB32_Premultiplied);
    // Red grows with x up to 63 * 4 = 252 and green with y up to 47 * 5 = 235. Neither overflows a
    // channel, so no two pixels are alike and one restored in the wrong place would show.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 5, 90));
    // The tool outlives the canvas, which still speaks to its tool while it is destroyed.
    PixelTool tool;
    PaintWidget view(picture, QString(), QString());
    view.setTool(&tool);
    showView(view);
    if (state != QLatin1String("opened")) {
        // Mirroring keeps the size and changes the pixels, so this is a whole-image step without a
        // new scene rectangle.
        view.setImage(picture.mirrored(true, false));
        if (state == QLatin1String("after its undo"))
            view.undo();
    }
    // A worker makes the copy; the view adopts it when the copy's watcher, a child of the view,
    // reports, and the watcher goes then.
    if (waitForTheCopy)
        QTRY_VERIFY_WITH_TIMEOUT(view.findChildren<QFutureWatcher<QImage> *>().isEmpty(), 30000);
    // A deep copy shares no memory with the view: it cannot follow the stroke, nor does it add
    // another user to the buffer the stroke writes into.
    const QImage before = view.image().copy();
    const int position = view.historyPosition();
    stroke(view, {QPoint(5, 5), QPoint(6, 5), QPoint(7, 6)});
    // Holds after the undo as well, where the stroke takes the place of the undone step.
    QCOMPARE(view.historyPosition(), position + 1);
    QImage expected = before;
    for (const QPoint &point : {QPoint(5, 5), QPoint(6, 5), QPoint(7, 6)})
        expected.setPixelColor(point, Qt::black);
    QCOMPARE(view.image(), expected);
    // A region step, not a copy of the whole image.
    QVERIFY(view.historyBytes() <
            before.sizeInBytes() * (state == QLatin1String("opened") ? 1 : 2));
    view.undo();
    QCOMPARE(view.image(), before);
    view.redo();
    QCOMPARE(view.image(), expected);
}

// Creates the QApplication that widgets need and runs the slots. The .moc file is included
// afterwards because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPaintWidget)
#include "tst_paintwidget.moc"
