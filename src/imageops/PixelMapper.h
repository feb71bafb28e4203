#pragma once

#include "ChannelTables.h"
#include "RowParallel.h"

#include <QImage>

class OperationProgress;

// Applies a point operation, a function of one pixel's colour alone, to every pixel of an image
// on all cores. The function sees 8-bit straight colour (premultiplied pixels are un-premultiplied
// before and premultiplied after) and its alpha is ignored: alpha never changes, and a fully
// transparent pixel is left exactly as it was. The result has the image's format when that is
// ARGB32, ARGB32 premultiplied or RGB32, otherwise ARGB32 premultiplied.
class PixelMapper
{
public:
    // `function` maps an opaque straight QRgb to the new colour (its alpha is not used); it runs
    // on several threads at once. `cost` is its rough cost per pixel in table lookups, so that
    // work worth it is spread over the cores and little work is not.
    template <typename Function>
    static QImage map(const QImage &image, Function function, OperationProgress *progress,
                      int cost = 1);

    static QImage apply(const QImage &image, const ChannelTables &tables,
                        OperationProgress *progress);

    // The image in a format map() works on: itself (shared) when it is one already, else
    // converted to `otherwise`.
    static QImage workable(const QImage &image,
                           QImage::Format otherwise = QImage::Format_ARGB32_Premultiplied);

    // While it lives, map() and apply() on this thread write into `buffer` when it has the size
    // and format of the result and nothing else holds it, and leave their result there. A live
    // preview maps the same view-sized pixels at every repaint, and memory fresh from the system
    // costs more to fault in than the work on it.
    class Recycling
    {
    public:
        explicit Recycling(QImage *buffer);
        ~Recycling();
        Recycling(const Recycling &) = delete;
        Recycling &operator=(const Recycling &) = delete;

    private:
        QImage *previous;
    };

private:
    static QImage newResult(const QImage &source);
    static void keep(const QImage &result);
};

template <typename Function>
QImage PixelMapper::map(const QImage &image, Function function, OperationProgress *progress,
                        int cost)
{
    const QImage source = workable(image);
    if (source.isNull())
        return QImage();
    QImage result = newResult(source);
    if (result.isNull())
        return result;
    const int width = source.width();
    const QImage::Format format = source.format();
    uchar *const bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    RowParallel::run(source.height(), width * cost, progress, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y));
            auto *to = reinterpret_cast<QRgb *>(bits + y * stride);
            if (format == QImage::Format_RGB32) {
                for (int x = 0; x < width; ++x)
                    to[x] = function(from[x] | 0xff000000u) | 0xff000000u;
            } else if (format == QImage::Format_ARGB32) {
                for (int x = 0; x < width; ++x) {
                    const QRgb pixel = from[x];
                    const QRgb alpha = pixel & 0xff000000u;
                    to[x] = alpha ? (function(pixel | 0xff000000u) & 0xffffffu) | alpha : pixel;
                }
            } else {
                for (int x = 0; x < width; ++x) {
                    const QRgb pixel = from[x];
                    const int alpha = qAlpha(pixel);
                    if (alpha == 255) {
                        to[x] = function(pixel) | 0xff000000u;
                    } else if (alpha == 0) {
                        to[x] = pixel;
                    } else {
                        const QRgb mapped = function(qUnpremultiply(pixel) | 0xff000000u);
                        to[x] = qPremultiply((mapped & 0xffffffu) | (QRgb(alpha) << 24));
                    }
                }
            }
        }
    });
    keep(result);
    return result;
}
