// What the canvas shows on screen: the pixels accumulated on the screen by partial repaints must
// equal the whole picture composed at once and shown at the zoom.

#include "LineTool.h"
#include "PaintBrushTool.h"
#include "PaintWidget.h"
#include "PointerTool.h"
#include "SprayCanTool.h"
#include "StampTool.h"
#include "TextTool.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include <cmath>

namespace {

const QColor grey(128, 128, 128);

// A picture with transparent, half-transparent and opaque parts, so that the checkerboard shows.
QImage samplePicture(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgba(x * 255 / size.width(), y * 255 / size.height(), (x * y) % 256,
                                 x < size.width() / 4 ? 0 : (y < size.height() / 3 ? 128 : 255)));
    return image;
}

// The picture the canvas used to compose for every change: the checkerboard tile over the whole
// image, the image over it, the overlay over both.
QImage composedPicture(const QImage &image, const QImage &overlay = QImage(),
                       QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver)
{
    QImage picture(image.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(picture.rect(),
                     QBrush(QImage(QStringLiteral(":/pixmaps/pixmaps/checkers.png"))));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, image);
    if (!overlay.isNull()) {
        painter.setCompositionMode(mode);
        painter.drawImage(0, 0, overlay);
    }
    return picture;
}

// `picture` shown in the viewport of `view`: each device pixel shows the picture pixel under its
// centre (the one before, when the centre lies on a border), the grey background around it.
QImage expectedView(const PaintWidget &view, const QImage &picture)
{
    const QTransform transform = view.viewportTransform();
    const QSize size = view.viewport()->size();
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(grey);
    for (int y = 0; y < size.height(); ++y) {
        const int py = int(std::ceil((y + 0.5 - transform.dy()) / transform.m22())) - 1;
        if (py < 0 || py >= picture.height())
            continue;
        for (int x = 0; x < size.width(); ++x) {
            const int px = int(std::ceil((x + 0.5 - transform.dx()) / transform.m11())) - 1;
            if (px >= 0 && px < picture.width())
                expected.setPixel(x, y, picture.pixel(px, py) | 0xff000000);
        }
    }
    return expected;
}

// What the view shows of `image` with `overlay`: as expectedView() of the composed picture at 100 %
// and above; zoomed out, each device pixel shows the average of the image pixels whose centres
// lie inside it, over the checkerboard and under the overlay pixel at its centre.
QImage expectedPicture(const PaintWidget &view, const QImage &image,
                       const QImage &overlay = QImage(),
                       QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver)
{
    const QTransform transform = view.viewportTransform();
    if (transform.m11() >= 1.0)
        return expectedView(view, composedPicture(image, overlay, mode));
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize size = view.viewport()->size();
    // The image pixels whose centres lie in device pixel d along one axis.
    const auto covered = [](int d, double origin, double scale, int length) {
        const double from = (d - origin) / scale;
        const double to = (d + 1 - origin) / scale;
        const int first = qBound(0, int(std::ceil(from - 0.5)), length);
        const int end = qBound(0, int(std::ceil(to - 0.5)), length);
        return std::make_pair(first, end);
    };
    QImage average(size, QImage::Format_ARGB32_Premultiplied);
    average.fill(Qt::transparent);
    for (int y = 0; y < size.height(); ++y) {
        const auto [top, bottom] = covered(y, transform.dy(), transform.m22(), image.height());
        for (int x = 0; x < size.width(); ++x) {
            const auto [left, right] = covered(x, transform.dx(), transform.m11(), image.width());
            int sums[4] = {0, 0, 0, 0};
            for (int j = top; j < bottom; ++j)
                for (int i = left; i < right; ++i) {
                    const QRgb p = premultiplied.pixel(i, j);
                    sums[0] += qAlpha(p), sums[1] += qRed(p), sums[2] += qGreen(p),
                        sums[3] += qBlue(p);
                }
            const int count = (bottom - top) * (right - left);
            const int cx = int(std::ceil((x + 0.5 - transform.dx()) / transform.m11())) - 1;
            const int cy = int(std::ceil((y + 0.5 - transform.dy()) / transform.m22())) - 1;
            // The image ends where the device pixels' centres leave it.
            if (count > 0 && image.rect().contains(cx, cy)) {
                const auto mean = [count](int sum) { return (sum + count / 2) / count; };
                average.setPixel(x, y,
                                 qRgba(mean(sums[1]), mean(sums[2]), mean(sums[3]), mean(sums[0])));
            }
        }
    }
    // The checkerboard and the overlay are taken at each device pixel's centre.
    QImage transparent(image.size(), QImage::Format_ARGB32_Premultiplied);
    transparent.fill(Qt::transparent);
    QImage centres = expectedView(view, composedPicture(transparent));
    QPainter painter(&centres);
    painter.drawImage(0, 0, average);
    if (!overlay.isNull()) {
        const QImage source = overlay.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage sampled(size, QImage::Format_ARGB32_Premultiplied);
        sampled.fill(Qt::transparent);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const int px = int(std::ceil((x + 0.5 - transform.dx()) / transform.m11())) - 1;
                const int py = int(std::ceil((y + 0.5 - transform.dy()) / transform.m22())) - 1;
                if (source.rect().contains(px, py))
                    sampled.setPixel(x, y, source.pixel(px, py));
            }
        painter.setCompositionMode(mode);
        painter.drawImage(0, 0, sampled);
    }
    painter.end();
    return centres.convertToFormat(QImage::Format_RGB32);
}

// Delivers the pending layout changes and repaints, but no timer: the spray can would paint.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

// What the screen shows of the viewport now, as accumulated by every repaint so far.
QImage shownView(PaintWidget &view)
{
    settle();
    const QPoint corner = view.viewport()->mapTo(&view, QPoint(0, 0));
    const QSize size = view.viewport()->size();
    return view.screen()
        ->grabWindow(view.winId(), corner.x(), corner.y(), size.width(), size.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The same picture in a plain view with a pixmap item, as the canvas used to show it.
QImage pixmapItemView(const PaintWidget &canvas, const QImage &picture)
{
    QGraphicsScene scene;
    scene.addPixmap(QPixmap::fromImage(picture));
    QGraphicsView view(&scene);
    view.setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 128);"));
    view.setSceneRect(picture.rect());
    view.resize(canvas.size());
    view.setTransform(canvas.transform());
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return QImage();
    view.horizontalScrollBar()->setValue(canvas.horizontalScrollBar()->value());
    view.verticalScrollBar()->setValue(canvas.verticalScrollBar()->value());
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The number of pixels that differ, with the first one in the message.
// Pixels that differ by more than `tolerance` levels in a channel.
int differences(const QImage &actual, const QImage &expected, QString *where, int tolerance = 0)
{
    const auto differ = [tolerance](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) > tolerance ||
               std::abs(qGreen(a) - qGreen(b)) > tolerance ||
               std::abs(qBlue(a) - qBlue(b)) > tolerance;
    };
    if (actual.size() != expected.size()) {
        *where = QStringLiteral("sizes differ");
        return -1;
    }
    int count = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (differ(actual.pixel(x, y), expected.pixel(x, y)) && count++ == 0)
                *where = QStringLiteral("first at %1,%2: %3 instead of %4")
                             .arg(x)
                             .arg(y)
                             .arg(actual.pixel(x, y), 8, 16)
                             .arg(expected.pixel(x, y), 8, 16);
    return count;
}

#define COMPARE_VIEWS(actual, expected, ...)                                                       \
    do {                                                                                           \
        QString where;                                                                             \
        const int count = differences(actual, expected, &where, ##__VA_ARGS__);                    \
        QVERIFY2(count == 0, qPrintable(QString::number(count) + " pixels: " + where));            \
    } while (false)

void send(PaintWidget &view, QEvent::Type type, QPoint imagePoint, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    const QPoint pos = view.mapFromScene(QPointF(imagePoint) + QPointF(0.5, 0.5));
    QMouseEvent event(type, pos, view.viewport()->mapToGlobal(pos), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

void press(PaintWidget &view, QPoint point)
{
    send(view, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
}
void move(PaintWidget &view, QPoint point)
{
    send(view, QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
}
void release(PaintWidget &view, QPoint point)
{
    send(view, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
}

// Keeps what a canvas should show over its image: the last overlay of the tool, until the tool
// paints or is replaced.
struct OverlayWatch
{
    QImage overlay;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;

    // What `view` shows over its image now.
    void watch(const PaintWidget &view)
    {
        overlay = view.toolOverlay().copy();
        mode = view.toolOverlayMode();
    }
};

} // namespace

class TestCanvasDisplay : public QObject
{
    Q_OBJECT
private slots:
    void matchesTheComposedPictureAtEveryZoom_data();
    void matchesTheComposedPictureAtEveryZoom();
    void repaintsOfChangesMissNoPixel_data();
    void repaintsOfChangesMissNoPixel();
    void firstShowHasTheCheckerboard();
    void thinLinesStayVisibleZoomedOut_data();
    void thinLinesStayVisibleZoomedOut();
};

void TestCanvasDisplay::matchesTheComposedPictureAtEveryZoom_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QPoint>("scroll");
    QTest::newRow("100 %, scrolled") << "100%" << QPoint(37, 21);
    QTest::newRow("200 %") << "200%" << QPoint(101, 57);
    QTest::newRow("800 %, blocks") << "800%" << QPoint(900, 400);
    QTest::newRow("50 %, centred") << "50%" << QPoint();
    QTest::newRow("33 %, centred") << "33%" << QPoint();
    QTest::newRow("80 %") << "80%" << QPoint(5, 3);
    QTest::newRow("110 %") << "110%" << QPoint(13, 40);
    QTest::newRow("23.3 %, fit to a large view") << "23.3%" << QPoint();
    QTest::newRow("150 %") << "150%" << QPoint(3, 3);
}

void TestCanvasDisplay::matchesTheComposedPictureAtEveryZoom()
{
    QFETCH(QString, zoom);
    QFETCH(QPoint, scroll);
    const QImage image = samplePicture(QSize(330, 190));
    PaintWidget view(QSize(1, 1));
    view.setImage(image);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setZoom(zoom);
    view.horizontalScrollBar()->setValue(scroll.x());
    view.verticalScrollBar()->setValue(scroll.y());
    const QImage picture = composedPicture(image);
    settle();
    const QImage shown = shownView(view);
    // Averages are rounded once here and once there: within a level.
    const int tolerance = view.scale() < 1.0f ? 1 : 0;
    COMPARE_VIEWS(shown, expectedPicture(view, image), tolerance);
    // A fresh paint of the whole view shows the same.
    COMPARE_VIEWS(view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32), shown);
    // And so did the view that showed the composed picture as a pixmap, where it did not average.
    if (view.scale() >= 1.0f)
        COMPARE_VIEWS(shown, pixmapItemView(view, picture));

    // A preview shows what it makes of the image, computed on the shown pixels only, and leaves
    // the image alone.
    const auto negative = [](QImage pixels) {
        pixels.invertPixels();
        return pixels;
    };
    int widest = 0;
    view.setPreview([&](const QImage &pixels) {
        widest = qMax(widest, pixels.width());
        return negative(pixels);
    });
    COMPARE_VIEWS(view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  expectedPicture(view, negative(image)), tolerance);
    QCOMPARE(view.image(), image);
    QVERIFY(widest > 0 && widest <= view.viewport()->width());
    view.clearPreview();
    COMPARE_VIEWS(view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32), shown);
}

void TestCanvasDisplay::repaintsOfChangesMissNoPixel_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("zoom");
    for (const char *zoom : {"100%", "150%", "70%"}) {
        for (const char *tool : {"brush", "square brush", "line", "spray", "stamp", "text"})
            QTest::newRow(qPrintable(QString("%1 at %2").arg(tool, zoom))) << tool << zoom;
    }
}

// Strokes, previews, undo and redo, each shown by repainting only what changed, leave on screen
// exactly the picture composed from the document and the overlay.
void TestCanvasDisplay::repaintsOfChangesMissNoPixel()
{
    QFETCH(QString, tool);
    QFETCH(QString, zoom);
    // The tools outlive the canvas, which still speaks to its tool while it is destroyed.
    PaintBrushTool brush;
    brush.setWidth(9);
    brush.setPrimaryColor(QColor(10, 200, 30, 160));
    brush.setAntialias(true);
    if (tool == "square brush")
        brush.setCapStyle(Qt::SquareCap);
    LineTool line;
    line.setWidth(5);
    line.setArrowStyle(2);
    SprayCanTool spray;
    StampTool stamp;
    TextTool text;
    PaintWidget view(QSize(1, 1));
    view.setImage(samplePicture(QSize(260, 170)));
    view.resize(300, 220);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setZoom(zoom);

    Tool *current = &brush;
    if (tool == "line")
        current = &line;
    else if (tool == "spray")
        current = &spray;
    else if (tool == "stamp")
        current = &stamp;
    else if (tool == "text")
        current = &text;
    OverlayWatch watch;
    view.setTool(current);

    auto check = [&](const char *when) {
        settle();
        watch.watch(view);
        const QImage expected = expectedPicture(view, view.image(), watch.overlay, watch.mode);
        QString where;
        const int count =
            differences(shownView(view), expected, &where, view.scale() < 1.0f ? 1 : 0);
        QVERIFY2(count == 0,
                 qPrintable(QString("%1: %2 pixels, %3").arg(when).arg(count).arg(where)));
    };

    check("at first");
    if (tool == "text") {
        text.setText(view.toolEnvironment(), QStringLiteral("Floating words\nover two lines"),
                     QFont());
        check("text shown");
        press(view, QPoint(40, 40));
        move(view, QPoint(90, 60));
        check("text moved");
        move(view, QPoint(20, 100));
        release(view, QPoint(20, 100));
        check("text moved again");
        view.setTool(&brush); // the text is painted as the tool goes
        watch.overlay = QImage();
        check("text painted");
    } else {
        for (int stroke = 0; stroke < 3; ++stroke) {
            const QPoint start(20 + stroke * 60, 30 + stroke * 25);
            press(view, start);
            for (int k = 1; k <= 6; ++k) {
                move(view, start + QPoint(k * 17, (k % 3) * 23 - k * 4));
                check(qPrintable(QString("stroke %1, move %2").arg(stroke).arg(k)));
            }
            release(view, start + QPoint(102, 0));
            check(qPrintable(QString("after stroke %1").arg(stroke)));
        }
    }
    watch.overlay = QImage(); // undo recomposes without the overlay
    view.undo();
    check("undo");
    view.undo();
    check("second undo");
    view.redo();
    check("redo");
}

// Until the first composition a transparent image shows the grey behind it.
void TestCanvasDisplay::firstShowHasTheCheckerboard()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clear.png"));
    const QImage image = samplePicture(QSize(120, 90));
    QVERIFY(image.save(path));
    // No tool yet: a document just opened shows its transparent parts over the checkerboard.
    PaintWidget view(path);
    view.resize(200, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setZoom(QStringLiteral("150%"));
    settle();
    COMPARE_VIEWS(shownView(view), expectedView(view, composedPicture(image)));
}

void TestCanvasDisplay::thinLinesStayVisibleZoomedOut_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::newRow("50 %") << "50%";
    QTest::newRow("25 %") << "25%";
    QTest::newRow("13 %") << "13%";
}

// A one-pixel line across a white image darkens every screen row (and column) it crosses; shown
// one image pixel per screen pixel, most rows would miss it.
void TestCanvasDisplay::thinLinesStayVisibleZoomedOut()
{
    QFETCH(QString, zoom);
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        image.setPixel(401, y, qRgb(0, 0, 0));
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, 257, qRgb(0, 0, 0));
    PaintWidget view(QSize(1, 1));
    view.setImage(image);
    view.resize(300, 220);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setZoom(zoom);
    settle();
    const QImage shown = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QTransform toView = view.viewportTransform();
    const QRect onScreen =
        toView.mapRect(QRectF(image.rect())).toAlignedRect() & QRect(QPoint(0, 0), shown.size());
    const auto darkest = [&](bool alongRow, int at) {
        int value = 255;
        const int count = alongRow ? onScreen.width() : onScreen.height();
        for (int i = 0; i < count; ++i) {
            const QPoint p =
                alongRow ? QPoint(onScreen.left() + i, at) : QPoint(at, onScreen.top() + i);
            value = qMin(value, qGray(shown.pixel(p)));
        }
        return value;
    };
    for (int y = onScreen.top() + 1; y < onScreen.bottom(); ++y)
        QVERIFY2(darkest(true, y) < 250, qPrintable(QStringLiteral("row %1 lost the line").arg(y)));
    for (int x = onScreen.left() + 1; x < onScreen.right(); ++x)
        QVERIFY2(darkest(false, x) < 250,
                 qPrintable(QStringLiteral("column %1 lost the line").arg(x)));
}

QTEST_MAIN(TestCanvasDisplay)
#include "tst_canvasdisplay.moc"
