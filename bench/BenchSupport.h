#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace Magick {
class Image;
}

class PaintWidget;

// Shared pieces of the benchmarks: the generated pictures, the canvas set-up and the measuring
// helpers.
namespace BenchSupport {

// The document sizes the size-dependent benchmarks run on.
// The library's name for the byte order of QImage's 32-bit pixels, for handing them over.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
inline const char *const pixelMap = "BGRA";
#else
inline const char *const pixelMap = "ARGB";
#endif

const QSize bigSize(4000, 3000);
const QSize smallSize(500, 400);
// For the figures whose cost must not follow the image: a third, far larger document.
const QSize hugeSize(10000, 10000);
// The view both documents are shown in.
const QSize viewSize(1000, 700);

// A photo-like picture: smooth colour gradients plus per-pixel noise, opaque, in the document
// format. Made once per size and shared.
const QImage &photo(const QSize &size);
// Frees the photo of that size; a later photo() makes it again.
void forgetPhoto(const QSize &size);
// White with one pixel in a thousand of another colour: a near-uniform area for the bucket and
// the wand.
const QImage &nearUniform(const QSize &size);

// A canvas holding `image`, shown at 100 % in the standard view and scrolled to the top-left
// corner. Events and paints have been processed.
PaintWidget *showCanvas(const QImage &image);

// Delivers pending events, paints included, as the event loop would between two inputs.
void flush();

// Mouse events to the canvas's viewport at image coordinates.
void press(PaintWidget &view, const QPoint &point);
void move(PaintWidget &view, const QPoint &point);
void release(PaintWidget &view, const QPoint &point);

// Runs the event loop until `idle` holds; the longest gap between two turns, in ms.
template <typename Idle> double longestStallUntil(Idle idle)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (idle())
            loop.quit();
    });
    tick.start();
    loop.exec();
    return longest / 1e6;
}

// Bytes the program holds on the heap (including memory-mapped blocks).
qint64 heapBytes();

// A folder for the file benchmarks, removed at exit.
QString scratchPath(const QString &name);

QString sizeName(const QSize &size);

// `call` on the pixels of `image` handed to the library as straight alpha, and its result handed
// back: what a library operation costs with the plainest hand-over.
QImage throughLibrary(const QImage &image, const std::function<void(Magick::Image &)> &call);

} // namespace BenchSupport
