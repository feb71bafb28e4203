#include "PixelMover.h"

#include "LargeImage.h"
#include "PixelMapper.h"
#include "RowParallel.h"

#include <algorithm>

namespace {

// The pixels are moved as the 32-bit words they are, then made straight ARGB32 in place here:
// RGB32 words already are; premultiplied ones are converted by Qt, whose rounding the rest of the
// editor has.
void makeStraight(QImage &moved)
{
    if (moved.format() == QImage::Format_RGB32)
        moved.reinterpretAsFormat(QImage::Format_ARGB32);
    else if (moved.format() != QImage::Format_ARGB32)
        moved.convertTo(QImage::Format_ARGB32);
}

} // namespace

QImage PixelMover::mirrored(const QImage &image, bool horizontal, bool vertical,
                            OperationProgress *progress)
{
    const QImage source = PixelMapper::workable(image, QImage::Format_ARGB32);
    if (source.isNull())
        return QImage();
    QImage result = LargeImage::allocate(source.size(), source.format());
    if (result.isNull())
        return result;
    const int width = source.width();
    const int height = source.height();
    uchar *const bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    RowParallel::run(height, width / 4, progress, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const auto *from =
                reinterpret_cast<const QRgb *>(source.constScanLine(vertical ? height - 1 - y : y));
            auto *to = reinterpret_cast<QRgb *>(bits + y * stride);
            if (horizontal)
                std::reverse_copy(from, from + width, to);
            else
                std::copy(from, from + width, to);
        }
    });
    makeStraight(result);
    return result;
}

QImage PixelMover::quarterTurned(const QImage &image, bool clockwise, OperationProgress *progress)
{
    const QImage source = PixelMapper::workable(image, QImage::Format_ARGB32);
    if (source.isNull())
        return QImage();
    const int width = source.width();
    const int height = source.height();
    QImage result = LargeImage::allocate(height, width, source.format());
    if (result.isNull())
        return result;
    const uchar *const from = source.constBits();
    const qsizetype fromStride = source.bytesPerLine();
    uchar *const bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    // Square tiles keep both the rows read and the rows written in the cache.
    constexpr int tile = 64;
    const int tileRows = (width + tile - 1) / tile;
    RowParallel::run(tileRows, tile * height / 4, progress, [&](int firstTile, int endTile) {
        for (int ty = firstTile; ty < endTile; ++ty) {
            const int rowStart = ty * tile;
            const int rowEnd = std::min(rowStart + tile, width);
            for (int columnStart = 0; columnStart < height; columnStart += tile) {
                const int columnEnd = std::min(columnStart + tile, height);
                for (int y = rowStart; y < rowEnd; ++y) {
                    // Row y of the result is column x of the source, read top down
                    // (counter-clockwise) or bottom up (clockwise).
                    const int sourceX = clockwise ? y : width - 1 - y;
                    auto *to = reinterpret_cast<QRgb *>(bits + y * stride);
                    for (int x = columnStart; x < columnEnd; ++x) {
                        const int sourceY = clockwise ? height - 1 - x : x;
                        const auto *line =
                            reinterpret_cast<const QRgb *>(from + sourceY * fromStride);
                        to[x] = line[sourceX];
                    }
                }
            }
        }
    });
    makeStraight(result);
    return result;
}
