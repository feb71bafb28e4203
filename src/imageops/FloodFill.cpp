#include "FloodFill.h"

#include <algorithm>
#include <vector>

namespace {

const QRgb rgbMask = 0x00ffffff;

// A straight-alpha copy whose rows lie back to back, so a pixel is one index.
QImage packedStraightCopy(const QImage &image)
{
    QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    if (straight.bytesPerLine() != straight.width() * 4)
        straight = straight.copy();
    return straight;
}

int squaredDistance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

// Marks in `mask` the 4-connected area around `seed` of unmarked pixels for which `inside(index)`
// holds. Spans wait on a stack that grows as needed, so no part of a large ragged area is lost.
template <typename Inside>
void scanlineFill(int width, int height, const QPoint &seed, std::vector<quint8> &mask,
                  Inside inside)
{
    auto open = [&](qsizetype index) { return !mask[size_t(index)] && inside(index); };
    std::vector<QPoint> stack{seed};
    while (!stack.empty()) {
        const QPoint start = stack.back();
        stack.pop_back();
        const int y = start.y();
        const qsizetype row = qsizetype(y) * width;
        if (!open(row + start.x()))
            continue;
        int left = start.x();
        int right = start.x();
        while (left > 0 && open(row + left - 1))
            --left;
        while (right < width - 1 && open(row + right + 1))
            ++right;
        std::fill(mask.begin() + row + left, mask.begin() + row + right + 1, quint8(1));
        for (int next : {y - 1, y + 1}) {
            if (next < 0 || next >= height)
                continue;
            const qsizetype nextRow = qsizetype(next) * width;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool fillable = open(nextRow + x);
                if (fillable && !inRun)
                    stack.push_back(QPoint(x, next));
                inRun = fillable;
            }
        }
    }
}

} // namespace

QImage FloodFill::fill(const QImage &image, const QPoint &point, const QColor &color)
{
    if (!image.valid(point))
        return image;
    QImage result = packedStraightCopy(image);
    const int width = result.width();
    const int height = result.height();
    auto *pixels = reinterpret_cast<QRgb *>(result.bits());
    const QRgb target = result.pixel(point) & rgbMask;
    std::vector<quint8> mask(size_t(width) * size_t(height), 0);
    scanlineFill(width, height, point, mask,
                 [&](qsizetype index) { return (pixels[index] & rgbMask) == target; });
    const QRgb fillColor = qRgb(color.red(), color.green(), color.blue());
    for (size_t index = 0; index < mask.size(); ++index) {
        if (mask[index])
            pixels[index] = fillColor;
    }
    return result;
}

QPolygon FloodFill::selectRegion(const QImage &image, const QPoint &point, int tolerance,
                                 bool matchAll)
{
    if (!image.valid(point))
        return QPolygon();
    const QImage straight = packedStraightCopy(image);
    const int width = straight.width();
    const int height = straight.height();
    const auto *pixels = reinterpret_cast<const QRgb *>(straight.constBits());
    const QRgb seed = straight.pixel(point) & rgbMask;
    // Black in the image would be indistinguishable from the selection itself; it is kept apart
    // when the user clicked black, so that only the black area under the click is selected.
    const bool clickedIsBlack = seed == 0;
    const int limit = std::max(tolerance, 0) * std::max(tolerance, 0);
    auto similar = [&](qsizetype index) { return squaredDistance(pixels[index], seed) <= limit; };

    std::vector<quint8> mask(size_t(width) * size_t(height), 0);
    scanlineFill(width, height, point, mask, similar);
    auto selected = [&](qsizetype index) {
        return mask[size_t(index)] || (!clickedIsBlack && (pixels[index] & rgbMask) == 0);
    };

    QPolygon outline;
    for (int y = 0; y < height; ++y) {
        const qsizetype row = qsizetype(y) * width;
        for (int x = 0; x < width; ++x) {
            const qsizetype index = row + x;
            if (matchAll && !clickedIsBlack && !mask[size_t(index)] &&
                (pixels[index] & rgbMask) == seed)
                scanlineFill(width, height, QPoint(x, y), mask, similar);
            if (selected(index)) {
                outline << QPoint(x, y);
                break;
            }
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        const qsizetype row = qsizetype(y) * width;
        for (int x = width - 1; x >= 0; --x) {
            if (selected(row + x)) {
                outline << QPoint(x, y);
                break;
            }
        }
    }
    return outline;
}
