/*
 * Supplies the pictures, canvases, input events and readings that the benchmarks share. A picture
 * is built on the first request for its size and handed out from a cache afterwards. showCanvas()
 * puts an image in a visible view, which press(), move() and release() then drive directly; the
 * queued repaints wait for flush(). throughLibrary() carries pixels to a GraphicsMagick call and
 * back.
 */
#include "BenchSupport.h"

#include "PaintWidget.h"

#include <Magick++.h>

#include <QApplication>
#include <QMap>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>

#include <malloc.h>

namespace BenchSupport {

namespace {

// A small deterministic generator, so every run measures the same pictures.
struct Noise
{
    // Each picture starts its own Noise from this seed, so its pixels do not depend on which were
    // made before.
    quint32 state = 12345;
    int next(int range)
    {
        state = state * 1664525u + 1013904223u;
        // The upper 16 bits are taken because the low bits of such a generator repeat in short
        // cycles; range must be above 0.
        return int((state >> 16) % quint32(range));
    }
};

} // namespace

namespace {

QMap<QPair<int, int>, QImage> &photos()
{
    static QMap<QPair<int, int>, QImage> made;
    return made;
}

} // namespace

const QImage &photo(const QSize &size)
{
    // A missing size gives a null image here, filled in place below; the returned reference holds
    // until forgetPhoto() removes that size.
    QImage &image = photos()[qMakePair(size.width(), size.height())];
    if (image.isNull()) {
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        Noise noise;
        const int w = size.width();
        const int h = size.height();
        for (int y = 0; y < h; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const int n = noise.next(17) - 8;
                // Multiplying before dividing keeps the gradient in integers: x = 2000 of 4000
                // gives 40 + 90 = 130, plus noise of -8 to 8, where x / w first would give 0.
                const int r = qBound(0, 40 + 180 * x / w + n, 255);
                const int g = qBound(0, 30 + 200 * y / h + n, 255);
                const int b = qBound(0, 220 - 160 * (x + y) / (w + h) + n, 255);
                line[x] = qRgb(r, g, b);
            }
        }
    }
    return image;
}

void forgetPhoto(const QSize &size)
{
    photos().remove(qMakePair(size.width(), size.height()));
}

const QImage &nearUniform(const QSize &size)
{
    static QMap<QPair<int, int>, QImage> made;
    QImage &image = made[qMakePair(size.width(), size.height())];
    if (image.isNull()) {
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        Noise noise;
        const qint64 count = qint64(size.width()) * size.height() / 1000;
        for (qint64 i = 0; i < count; ++i)
            image.setPixel(noise.next(size.width()), noise.next(size.height()), qRgb(200, 40, 40));
        // A random dot may have landed on the corner, so it is set back to white.
        image.setPixel(0, 0, qRgb(255, 255, 255));
    }
    return image;
}

void flush()
{
    // The scene hands its updates to the view through a queued call; the paint follows in the next
    // round.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

PaintWidget *showCanvas(const QImage &image)
{
    auto *view = new PaintWidget(QSize(1, 1));
    view->setImage(image);
    view->init();
    view->resize(viewSize);
    view->show();
    // The window handle may still be null at first; after 100 rounds the set-up goes on even if
    // the window was not exposed.
    for (int i = 0; i < 100 && !(view->windowHandle() && view->windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    view->setZoom(QStringLiteral("100%"));
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    QCoreApplication::processEvents();
    flush();
    return view;
}

namespace {

void sendMouse(PaintWidget &view, QEvent::Type type, const QPoint &point, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The quarter puts the point inside the image pixel instead of on its edge, where rounding
    // could pick the neighbour.
    const QPoint pos = view.mapFromScene(QPointF(point) + QPointF(0.25, 0.25));
    QMouseEvent event(type, pos, view.viewport()->mapToGlobal(pos), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

} // namespace

void press(PaintWidget &view, const QPoint &point)
{
    sendMouse(view, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
}

void move(PaintWidget &view, const QPoint &point)
{
    sendMouse(view, QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
}

void release(PaintWidget &view, const QPoint &point)
{
    sendMouse(view, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
}

qint64 heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    // malloc maps large blocks separately and counts them in hblkhd, so big images would be missed
    // without it.
    return qint64(info.uordblks) + qint64(info.hblkhd);
}

QString scratchPath(const QString &name)
{
    static QTemporaryDir dir;
    return dir.filePath(name);
}

QString sizeName(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace BenchSupport

QImage BenchSupport::throughLibrary(const QImage &image,
                                    const std::function<void(Magick::Image &)> &call)
{
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    Magick::Image m;
    m.quiet(true);
    m.read(straight.width(), straight.height(), pixelMap, Magick::CharPixel, straight.constBits());
    call(m);
    // Sized from m because the call may change the dimensions; 32-bit rows have no padding, so the
    // library can write them in one run.
    QImage result(int(m.columns()), int(m.rows()), QImage::Format_ARGB32);
    m.write(0, 0, m.columns(), m.rows(), pixelMap, Magick::CharPixel, result.bits());
    return result;
}
