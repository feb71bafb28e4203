#include "PaintWidget.h"
#include "Tool.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Paints one pixel of the pressed colour at every press and move point, and records what reached
// it.
class PixelTool : public Tool
{
public:
    QList<Qt::MouseButton> presses;
    int moves = 0;
    int commits = 0;
    QColor color = Qt::black;

    void mousePress(const QPoint &point, Qt::MouseButton button) override
    {
        presses << button;
        plot(point);
    }
    void mouseMove(const QPoint &point) override
    {
        ++moves;
        plot(point);
    }
    void commit() override { ++commits; }
    QCursor cursor() override { return QCursor(Qt::CrossCursor); }
    void announceCursor(const QCursor &c) { emit cursorChanged(c); }
    void showOverlay(const QImage &overlay)
    {
        emit overlaid(paintDevice, overlay, QPainter::CompositionMode_SourceOver);
    }

private:
    void plot(const QPoint &point)
    {
        QImage *target = image();
        if (!target || !target->rect().contains(point))
            return;
        target->setPixelColor(point, color);
        emit painted(paintDevice);
    }
};

// Mouse events straight to the viewport, with exact buttons, at image coordinates (zoom 1).
void send(PaintWidget &view, QEvent::Type type, QPoint imagePoint, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    const QPoint pos = view.mapFromScene(QPointF(imagePoint) + QPointF(0.25, 0.25));
    QMouseEvent event(type, pos, view.viewport()->mapToGlobal(pos), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

void showView(PaintWidget &view)
{
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

void stroke(PaintWidget &view, const QList<QPoint> &points, Qt::MouseButton button = Qt::LeftButton)
{
    send(view, QEvent::MouseButtonPress, points.first(), button, button);
    for (int i = 1; i < points.size(); ++i)
        send(view, QEvent::MouseMove, points[i], Qt::NoButton, button);
    send(view, QEvent::MouseButtonRelease, points.last(), button, Qt::NoButton);
}

// What the canvas shows of its image, one pixel per image pixel, over transparency.
QImage shownPicture(const PaintWidget &view)
{
    QImage picture(view.image().size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    view.scene()->render(&painter, QRectF(picture.rect()), QRectF(picture.rect()));
    return picture;
}

} // namespace

class TestPaintWidget : public QObject
{
    Q_OBJECT
private slots:
    void newImageIsWhiteAndPremultiplied();
    void fitToViewShrinksButNeverEnlarges_data();
    void fitToViewShrinksButNeverEnlarges();
    void wheelZoomsGeometricallyWithinLimits();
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
    void checkerboardAppearsAtFirstComposition();
    void overlayIsShownButNotWritten();
    void strokeAfterAWholeImageStateUndoesExactly_data();
    void strokeAfterAWholeImageStateUndoesExactly();
};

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

void TestPaintWidget::fitToViewShrinksButNeverEnlarges_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<float>("scale");
    // A parentless view has Qt's initial 640 x 480.
    QTest::newRow("800x600 fits at 80%") << QSize(800, 600) << 0.8f;
    QTest::newRow("300x200 stays at 100%") << QSize(300, 200) << 1.0f;
    QTest::newRow("1000x300 is limited by its width") << QSize(1000, 300) << 0.64f;
}

void TestPaintWidget::fitToViewShrinksButNeverEnlarges()
{
    QFETCH(QSize, size);
    QFETCH(float, scale);
    PaintWidget view(size);
    QCOMPARE(view.size(), QSize(640, 480));
    QSignalSpy zoom(&view, &PaintWidget::zoomChanged);
    view.fitToView();
    QCOMPARE(view.scale(), scale);
    QCOMPARE(zoom.count(), 1);
    QCOMPARE(view.transform().m11(), double(scale));
}

void TestPaintWidget::wheelZoomsGeometricallyWithinLimits()
{
    PaintWidget view(QSize(100, 100));
    QSignalSpy zoom(&view, &PaintWidget::zoomChanged);
    auto turn = [&view](int delta) {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &event);
    };
    turn(-120);
    QCOMPARE(view.scale(), 1.1f);
    turn(-120);
    QCOMPARE(view.scale(), 1.1f * 1.1f);
    QCOMPARE(zoom.count(), 2);
    for (int i = 0; i < 40; ++i)
        turn(-120);
    QCOMPARE(view.scale(), 8.0f);
    for (int i = 0; i < 80; ++i)
        turn(120);
    QCOMPARE(view.scale(), 0.1f);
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
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("not an image") << QByteArray("hello, world\n") << false;
    QTest::newRow("truncated png") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false;
    QTest::newRow("directory") << QByteArray() << true;
}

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
    stroke(view, {QPoint(0, 0)});
    QCOMPARE(view.image().pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(view.historySize(), 2);
}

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
    changedImage.setPixel(2, 2, qRgb(1, 2, 3));
    view.setImage(changedImage);
    QCOMPARE(view.historySize(), 2);
    changed.clear();
    view.redo(); // at the end
    QCOMPARE(changed.count(), 0);
    view.undo();
    QCOMPARE(changed.count(), 1);
    QVERIFY(view.canRedo());
}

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
    view.setImage(QImage(200, 300, QImage::Format_ARGB32_Premultiplied));
    QCOMPARE(view.sceneRect(), QRectF(0, 0, 200, 300));
}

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
    QCOMPARE(first.commits, 1);
    QCOMPARE(view.cursor().shape(), Qt::CrossCursor);
    first.announceCursor(QCursor(Qt::WaitCursor));
    QCOMPARE(view.cursor().shape(), Qt::CrossCursor);
    second.announceCursor(QCursor(Qt::PointingHandCursor));
    QCOMPARE(view.cursor().shape(), Qt::PointingHandCursor);
    // Selecting the same tool again still finishes its pending work first.
    view.setTool(&second);
    QCOMPARE(second.commits, 1);
}

void TestPaintWidget::checkerboardAppearsAtFirstComposition()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clear.png"));
    QImage clear(16, 16, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QVERIFY(clear.save(path));

    PixelTool tool;
    PaintWidget view(path);
    QCOMPARE(shownPicture(view).pixelColor(0, 0).alpha(), 0);
    view.setTool(&tool);
    const QImage shown = shownPicture(view);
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
    tool.showOverlay(overlay);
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
    for (const char *state : {"opened", "after a whole-image step", "after its undo"}) {
        QTest::newRow(qPrintable(QString(state) + ", at once")) << state << false;
        QTest::newRow(qPrintable(QString(state) + ", once copied")) << state << true;
    }
}

void TestPaintWidget::strokeAfterAWholeImageStateUndoesExactly()
{
    QFETCH(QString, state);
    QFETCH(bool, waitForTheCopy);
    QImage picture(64, 48, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 5, 90));
    PaintWidget view(picture, QString(), QString());
    PixelTool tool;
    view.setTool(&tool);
    showView(view);
    if (state != QLatin1String("opened")) {
        view.setImage(picture.mirrored(true, false));
        if (state == QLatin1String("after its undo"))
            view.undo();
    }
    if (waitForTheCopy)
        QTest::qWait(100);
    const QImage before = view.image().copy();
    const int position = view.historyPosition();
    stroke(view, {QPoint(5, 5), QPoint(6, 5), QPoint(7, 6)});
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

QTEST_MAIN(TestPaintWidget)
#include "tst_paintwidget.moc"
