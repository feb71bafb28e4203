/*
 * Holds a set of pixels as one bit each, in rows of 64-bit words, and fills them with a colour.
 * One walker turns the bits of a row into runs of neighbouring pixels, and painting, testing for a
 * change and making a mask all go through it. Painting and testing share the same precondition
 * check and the same blending, so the test predicts what painting would alter.
 */
#include "FillRegion.h"

#include <QtAlgorithms>

#include <algorithm>
#include <cstring>

namespace {

// `fill` over `pixel` at `coverage` (1 to 254), per channel and rounded as SelectionMask::blend()
// blends an edge.
QRgb blended(QRgb fill, QRgb pixel, int coverage)
{
    QRgb result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned f = (fill >> shift) & 0xff;
        const unsigned p = (pixel >> shift) & 0xff;
        result |= ((f * unsigned(coverage) + p * unsigned(255 - coverage) + 127) / 255) << shift;
    }
    return result;
}

// Paints [left, end) of `line` with `fill`, eight pixels a store where it can: a plain loop is
// left one pixel a store by the compiler, at half the speed of QImage::fill.
void fillRun(QRgb *line, int left, int end, QRgb fill)
{
    const quint64 pair = quint64(fill) << 32 | fill;
    const quint64 eight[4] = {pair, pair, pair, pair};
    int x = left;
    // memcpy needs no alignment, so a run may start at any pixel. From 3 to 14, one store covers 3
    // to 10 and the loop below does 11 to 13.
    for (; x + 8 <= end; x += 8)
        std::memcpy(line + x, eight, sizeof eight);
    for (; x < end; ++x)
        line[x] = fill;
}

} // namespace

FillRegion::FillRegion(const QSize &size)
    : regionSize(size), stride((size.width() + 63) / 64),
      words(size_t(stride) * size_t(std::max(size.height(), 0)))
{
}

bool FillRegion::contains(const QPoint &point) const
{
    if (!bounds.contains(point))
        return false;
    // Pixel 70 is bit 6 of word 1. The bounds check above has to come first, since it keeps the
    // row and word inside the storage.
    return row(point.y())[point.x() >> 6] >> (point.x() & 63) & 1;
}

bool FillRegion::paintsInPlace(QImage::Format format)
{
    // Their opaque pixels have the same bits, so one fill value serves all three.
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Calls `run(left, end)` for each run of set pixels in row y, left to right, with `end` exclusive.
// A callback that returns true stops the walk, and that is also the result here.
template <typename Run> bool FillRegion::forEachRun(int y, Run run) const
{
    if (isEmpty())
        return false;
    const quint64 *bits = row(y);
    const int last = bounds.right() >> 6;
    // -1 means no run is open. It lives outside the loop so that a run can cross word borders and
    // still be reported once.
    int start = -1;
    for (int i = bounds.left() >> 6; i <= last; ++i) {
        const quint64 word = bits[i];
        // Whole words outside or inside a run are passed at once: most of a large region.
        if (word == (start < 0 ? 0 : ~quint64(0)))
            continue;
        int bit = 0;
        while (bit < 64) {
            // Looks for the next set bit outside a run and the next clear bit inside one, by
            // inverting the word. With bits 4 to 6 set, the first pass opens a run at 4, the
            // second closes it at 7, and the third finds nothing left.
            const quint64 rest = (start < 0 ? word : ~word) >> bit;
            if (rest == 0)
                break;
            bit += int(qCountTrailingZeroBits(rest));
            if (start < 0) {
                start = i * 64 + bit;
            } else {
                if (run(start, i * 64 + bit))
                    return true;
                start = -1;
            }
        }
    }
    // The row's bits beyond the bounds are clear, so a run still open ends with the last word.
    return start >= 0 && run(start, (last + 1) * 64);
}

// A null coverage means full coverage everywhere. The matching sizes are what allow the row
// pointers to be indexed with the region's coordinates.
bool FillRegion::fits(const QImage &image, const QImage &coverage) const
{
    return !isEmpty() && image.size() == regionSize && paintsInPlace(image.format()) &&
           (coverage.isNull() ||
            (coverage.size() == regionSize && coverage.format() == QImage::Format_Grayscale8));
}

bool FillRegion::changes(const QImage &image, const QColor &color, const QImage &coverage) const
{
    if (!fits(image, coverage))
        return false;
    const QRgb fill = color.rgb() | 0xff000000u;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const uchar *cover = coverage.isNull() ? nullptr : coverage.constScanLine(y);
        const bool found = forEachRun(y, [&](int left, int end) {
            for (int x = left; x < end; ++x) {
                // Partial coverage may round back to the old value: 100 over 99 at coverage 1
                // stays 99. Comparing the blended result, not the fill, keeps such a pixel from
                // counting as a change.
                if (!cover ? line[x] != fill
                           : cover[x] != 0 &&
                                 (cover[x] == 255 ? fill : blended(fill, line[x], cover[x])) !=
                                     line[x])
                    return true;
            }
            return false;
        });
        if (found)
            return true;
    }
    return false;
}

QImage FillRegion::mask() const
{
    QImage result(regionSize, QImage::Format_Grayscale8);
    if (result.isNull())
        return result;
    result.fill(0);
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        uchar *line = result.scanLine(y);
        forEachRun(y, [line](int left, int end) {
            std::memset(line + left, 255, size_t(end - left));
            // False keeps the walk going, so every run of the row is set.
            return false;
        });
    }
    return result;
}

QRect FillRegion::paint(QImage &image, const QColor &color, const QImage &coverage) const
{
    if (!fits(image, coverage))
        return QRect();
    const QRgb fill = color.rgb() | 0xff000000u;
    // bits() detaches an image that shares its data, so it is called once before the rows, and
    // other copies keep their pixels.
    uchar *bits = image.bits();
    if (!bits)
        return QRect();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(bits + y * bytesPerLine);
        if (coverage.isNull()) {
            forEachRun(y, [line, fill](int left, int end) {
                fillRun(line, left, end, fill);
                return false;
            });
            continue;
        }
        const uchar *cover = coverage.constScanLine(y);
        forEachRun(y, [line, cover, fill](int left, int end) {
            for (int x = left; x < end; ++x) {
                const int k = cover[x];
                if (k == 255)
                    line[x] = fill;
                else if (k != 0)
                    line[x] = blended(fill, line[x], k);
            }
            return false;
        });
    }
    // The whole bounding rectangle, even if some or all pixels already had the colour; an empty
    // one means nothing was painted.
    return bounds;
}
