#include "FloodFill.h"

#include "OperationProgress.h"

#include <QtAlgorithms>

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <vector>

namespace {

const QRgb rgbMask = 0x00ffffff;

int squaredDistance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

// Fills the 4-connected area around `seed` for an `area` that, on the row last given to
// `area.row(y)`, fills runs of its pixels: fillLeft(x) fills from x leftwards and returns the
// leftmost pixel filled (x + 1 when x is not in the area), fillRight(x) fills from x rightwards
// and returns the first pixel not filled, skip(x, end) returns the first pixel of the area in
// [x, end), or end. Filled pixels no longer count as in the area. Heckbert's span fill: each pixel
// is looked at about once or twice, and segments wait in a queue that grows as needed, so no part
// of a large ragged area is lost. `seed` must lie in the area. A cancelled `progress` (may be
// null) stops it every few thousand segments with OperationCancelled.
template <typename Area>
void spanFill(int height, const QPoint &seed, Area &area, const OperationProgress *progress)
{
    struct Segment
    {
        int y, left, right, dy;
    };
    // Segments are taken in the order they were found, so that the fill goes through the image
    // row after row instead of down one strip and back: rows are then still in the cache when
    // their neighbours are looked at, which makes a large area several times faster.
    std::deque<Segment> queue;
    auto push = [&](int y, int left, int right, int dy) {
        if (y + dy >= 0 && y + dy < height)
            queue.push_back({y, left, right, dy});
    };
    push(seed.y(), seed.x(), seed.x(), 1);
    push(seed.y() + 1, seed.x(), seed.x(), -1);
    unsigned segments = 0;
    while (!queue.empty()) {
        if (progress && (++segments & 4095) == 0)
            progress->checkCancelled();
        const Segment s = queue.front();
        queue.pop_front();
        const int y = s.y + s.dy;
        const int dy = s.dy;
        area.row(y);
        // The run through the parent's left end, which may reach further left.
        int left = area.fillLeft(s.left);
        bool inRun = left <= s.left;
        int x = s.left;
        if (inRun) {
            if (left < s.left)
                push(y, left, s.left - 1, -dy);
            x = s.left + 1;
        }
        do {
            if (inRun) {
                x = area.fillRight(x);
                push(y, left, x - 1, dy);
                if (x > s.right + 1)
                    push(y, s.right + 1, x - 1, -dy);
            }
            inRun = true;
            x = area.skip(x + 1, s.right + 1);
            left = x;
        } while (x <= s.right);
    }
}

// One bit per pixel: which pixels an area has taken.
class Marks
{
public:
    Marks(int width, int height) : width(width), bits((size_t(width) * size_t(height) + 63) / 64) {}
    void row(int y) { start = size_t(y) * size_t(width); }
    bool test(int x) const
    {
        const size_t i = start + size_t(x);
        return bits[i >> 6] >> (i & 63) & 1;
    }
    void set(int x)
    {
        const size_t i = start + size_t(x);
        bits[i >> 6] |= quint64(1) << (i & 63);
    }
    // Whether none of the four pixels from x on is taken, and taking them.
    bool noneOfFour(int x) const
    {
        const size_t i = start + size_t(x);
        const unsigned shift = i & 63;
        if (shift > 60)
            return !test(x) && !test(x + 1) && !test(x + 2) && !test(x + 3);
        return (bits[i >> 6] >> shift & 0xf) == 0;
    }
    void setFour(int x)
    {
        const size_t i = start + size_t(x);
        const unsigned shift = i & 63;
        if (shift > 60) {
            for (int k = 0; k < 4; ++k)
                set(x + k);
        } else {
            bits[i >> 6] |= quint64(0xf) << shift;
        }
    }
    bool test(int x, int y) const
    {
        const size_t i = size_t(y) * size_t(width) + size_t(x);
        return bits[i >> 6] >> (i & 63) & 1;
    }

private:
    int width;
    size_t start = 0;
    std::vector<quint64> bits;
};

// The run helpers of spanFill() for an area given by `inside(x)` and `set(x)` on the current row.
template <typename Derived> struct PixelRuns
{
    int fillLeft(int x)
    {
        Derived &area = static_cast<Derived &>(*this);
        while (x >= 0 && area.inside(x)) {
            area.set(x);
            --x;
        }
        return x + 1;
    }
    int fillRight(int x)
    {
        Derived &area = static_cast<Derived &>(*this);
        while (x < area.width && area.inside(x)) {
            area.set(x);
            ++x;
        }
        return x;
    }
    int skip(int x, int end)
    {
        Derived &area = static_cast<Derived &>(*this);
        while (x < end && !area.inside(x))
            ++x;
        return x;
    }
};

// Straight channel values of premultiplied ones, exactly as QImage's conversion computes them (its
// vector code rounds a few low-alpha values differently from qUnpremultiply): entry
// alpha * 256 + value. Made once, by that conversion itself.
const std::vector<uchar> &straightChannels()
{
    static const std::vector<uchar> table = [] {
        QImage premultiplied(256, 256, QImage::Format_ARGB32_Premultiplied);
        premultiplied.fill(Qt::transparent);
        for (int alpha = 0; alpha < 256; ++alpha) {
            auto *line = reinterpret_cast<QRgb *>(premultiplied.scanLine(alpha));
            for (int value = 0; value < 256; ++value)
                line[value] = qRgba(value, value, value, alpha);
        }
        const QImage straight = premultiplied.convertToFormat(QImage::Format_ARGB32);
        std::vector<uchar> values(256 * 256);
        for (int alpha = 0; alpha < 256; ++alpha) {
            const auto *line = reinterpret_cast<const QRgb *>(straight.constScanLine(alpha));
            for (int value = 0; value < 256; ++value)
                values[size_t(alpha * 256 + value)] = uchar(qRed(line[value]));
        }
        return values;
    }();
    return table;
}

// The straight red, green and blue of the pixels of an image in one of the 32-bit formats, read
// in place instead of from a converted copy.
class StraightPixels
{
public:
    explicit StraightPixels(const QImage &image) : source(image)
    {
        const QImage::Format format = image.format();
        if (format != QImage::Format_ARGB32 && format != QImage::Format_RGB32 &&
            format != QImage::Format_ARGB32_Premultiplied)
            source = image.convertToFormat(QImage::Format_ARGB32);
        if (source.format() == QImage::Format_ARGB32_Premultiplied)
            channels = straightChannels().data();
    }
    const QRgb *line(int y) const
    {
        return reinterpret_cast<const QRgb *>(source.constScanLine(y));
    }
    QRgb rgb(QRgb pixel) const
    {
        const int alpha = qAlpha(pixel);
        if (!channels || alpha == 255)
            return pixel & rgbMask;
        const uchar *row = channels + alpha * 256;
        return qRgb(row[qRed(pixel)], row[qGreen(pixel)], row[qBlue(pixel)]) & rgbMask;
    }
    int width() const { return source.width(); }
    int height() const { return source.height(); }

private:
    QImage source;
    const uchar *channels = nullptr;
};

// Bit runs of one row of a FillRegion.
namespace RowBits {
// The first set bit in [x, end), or end.
int firstSet(const quint64 *bits, int x, int end)
{
    while (x < end) {
        const quint64 word = bits[x >> 6] >> (x & 63);
        if (word != 0)
            return std::min(end, x + int(qCountTrailingZeroBits(word)));
        x = (x | 63) + 1;
    }
    return end;
}
// The first clear bit in [x, end), or end.
int firstClear(const quint64 *bits, int x, int end)
{
    while (x < end) {
        const quint64 word = ~bits[x >> 6] >> (x & 63);
        if (word != 0)
            return std::min(end, x + int(qCountTrailingZeroBits(word)));
        x = (x | 63) + 1;
    }
    return end;
}
// The last set bit in [from, x], or from - 1.
int lastSet(const quint64 *bits, int from, int x)
{
    while (x >= from) {
        const quint64 word = bits[x >> 6] << (63 - (x & 63));
        if (word != 0)
            return std::max(from - 1, x - int(qCountLeadingZeroBits(word)));
        x = (x & ~63) - 1;
    }
    return from - 1;
}
// Sets the bits [from, end).
void set(quint64 *bits, int from, int end)
{
    while (from < end) {
        const int bit = from & 63;
        const int count = std::min(64 - bit, end - from);
        bits[from >> 6] |= (count == 64 ? ~quint64(0) : ((quint64(1) << count) - 1) << bit);
        from += count;
    }
}
} // namespace RowBits

// The bucket's pixels: those of the same red, green and blue as the clicked one, in an image whose
// colours are stored straight or opaque.
struct SameColour
{
    QRgb target;
    bool operator()(QRgb pixel) const { return ((pixel ^ target) & rgbMask) == 0; }
    // The bits every pixel of an even run shares: see RegionArea::eightAlike().
    QRgb alike() const { return target; }
    QRgb alikeMask() const { return rgbMask; }
};

// The bucket's pixels with a tolerance, or of a premultiplied image: the colours whose straight
// red, green and blue lie within the limit of the clicked one's.
struct NearColour
{
    const StraightPixels *pixels;
    QRgb seedPixel;
    QRgb seed;
    int limit;
    bool operator()(QRgb pixel) const
    {
        // Most pixels of an even area are the very seed pixel.
        return pixel == seedPixel || squaredDistance(pixels->rgb(pixel), seed) <= limit;
    }
    QRgb alike() const { return seedPixel; }
    QRgb alikeMask() const { return 0xffffffffu; }
};

// The bucket's area, found without writing the image: the taken pixels are the bits of the
// region's rows, tested and set a run at a time, so that the colour test is all there is per
// pixel.
template <typename Match> struct RegionArea
{
    RegionArea(const StraightPixels &pixels, Match match, quint64 *words, int stride)
        : pixels(pixels), match(match), width(pixels.width()), words(words), stride(stride),
          alike(quint64(match.alike()) << 32 | match.alike()),
          alikeMask(quint64(match.alikeMask()) << 32 | match.alikeMask())
    {
    }
    // Whether the eight pixels from x on all match as the seed does: most of an even area,
    // tested at once.
    bool eightAlike(int x) const
    {
        quint64 pairs[4];
        std::memcpy(pairs, line + x, sizeof pairs);
        return (((pairs[0] ^ alike) | (pairs[1] ^ alike) | (pairs[2] ^ alike) |
                 (pairs[3] ^ alike)) &
                alikeMask) == 0;
    }
    void row(int y)
    {
        line = pixels.line(y);
        bits = words + size_t(y) * size_t(stride);
        current = y;
    }
    void take(int from, int end)
    {
        RowBits::set(bits, from, end);
        left = std::min(left, from);
        right = std::max(right, end - 1);
        top = std::min(top, current);
        bottom = std::max(bottom, current);
    }
    // Both go a word of bits at a time, so that looking for taken pixels costs no more than the
    // run: a comb of one-pixel teeth makes millions of runs of one pixel in rows mostly untaken.
    int fillLeft(int x)
    {
        int first = x;
        while (first >= 0) {
            const int wordStart = first & ~63;
            const int limit = RowBits::lastSet(bits, wordStart, first) + 1;
            while (first - 7 >= limit && eightAlike(first - 7))
                first -= 8;
            while (first >= limit && match(line[first]))
                --first;
            if (first >= wordStart)
                break;
        }
        ++first;
        if (first <= x)
            take(first, x + 1);
        return first;
    }
    int fillRight(int x)
    {
        int end = x;
        while (end < width) {
            const int wordEnd = std::min(width, (end | 63) + 1);
            const int limit = RowBits::firstSet(bits, end, wordEnd);
            while (end + 8 <= limit && eightAlike(end))
                end += 8;
            while (end < limit && match(line[end]))
                ++end;
            if (end < wordEnd)
                break;
        }
        if (end > x)
            take(x, end);
        return end;
    }
    int skip(int x, int end)
    {
        while (x < end) {
            x = RowBits::firstClear(bits, x, end);
            const int taken = RowBits::firstSet(bits, x, end);
            while (x < taken && !match(line[x]))
                ++x;
            if (x < taken)
                return x;
        }
        return end;
    }
    QRect bounds() const
    {
        return left <= right ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
    }

    const StraightPixels &pixels;
    const Match match;
    const int width;
    quint64 *const words;
    const int stride;
    const quint64 alike;
    const quint64 alikeMask;
    const QRgb *line = nullptr;
    quint64 *bits = nullptr;
    int current = 0;
    int top = INT_MAX;
    int bottom = -1;
    int left = INT_MAX;
    int right = -1;
};

// The wand's area: colours within the tolerance of the seed.
struct SimilarArea : PixelRuns<SimilarArea>
{
    SimilarArea(const StraightPixels &pixels, QRgb seedPixel, int limit, Marks &marks)
        : pixels(pixels), width(pixels.width()), seedPixel(seedPixel), seed(pixels.rgb(seedPixel)),
          limit(limit), marks(marks)
    {
    }
    void row(int y)
    {
        line = pixels.line(y);
        marks.row(y);
    }
    bool similar(QRgb pixel) const
    {
        // Most pixels of an even area are the very seed pixel.
        return pixel == seedPixel || squaredDistance(pixels.rgb(pixel), seed) <= limit;
    }
    bool inside(int x) const { return !marks.test(x) && similar(line[x]); }
    void set(int x) { marks.set(x); }
    // Four untaken seed pixels from x on: the common case, tested and taken at once.
    bool fourSeeds(int x) const
    {
        return line[x] == seedPixel && line[x + 1] == seedPixel && line[x + 2] == seedPixel &&
               line[x + 3] == seedPixel && marks.noneOfFour(x);
    }
    int fillLeft(int x)
    {
        while (x >= 3 && fourSeeds(x - 3)) {
            marks.setFour(x - 3);
            x -= 4;
        }
        return PixelRuns::fillLeft(x);
    }
    int fillRight(int x)
    {
        while (x + 4 <= width && fourSeeds(x)) {
            marks.setFour(x);
            x += 4;
        }
        return PixelRuns::fillRight(x);
    }

    const StraightPixels &pixels;
    const int width;
    const QRgb seedPixel;
    const QRgb seed;
    const int limit;
    Marks &marks;
    const QRgb *line = nullptr;
};

} // namespace

namespace {
// Checks for a cancel and reports `done` of `total`; nothing without a progress.
void step(OperationProgress *progress, qint64 done, qint64 total)
{
    if (!progress)
        return;
    progress->checkCancelled();
    progress->report(done, total);
}
} // namespace

QImage FloodFill::fill(const QImage &image, const QPoint &point, const QColor &color,
                       OperationProgress *progress, int tolerance)
{
    step(progress, 0, 0);
    if (!image.valid(point))
        return image;
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    region(result, point, tolerance, progress).paint(result, color);
    return result;
}

FillRegion FloodFill::region(const QImage &image, const QPoint &point, int tolerance,
                             OperationProgress *progress)
{
    // The size of the area is unknown until it is found.
    step(progress, 0, 0);
    if (!image.valid(point))
        return FillRegion();
    const StraightPixels pixels(image);
    FillRegion region(image.size());
    const QRgb seedPixel = pixels.line(point.y())[point.x()];
    const QRgb seed = pixels.rgb(seedPixel);
    const int limit = std::max(tolerance, 0) * std::max(tolerance, 0);
    const auto search = [&](auto match) {
        RegionArea<decltype(match)> area(pixels, match, region.words.data(), region.stride);
        spanFill(pixels.height(), point, area, progress);
        region.bounds = area.bounds();
    };
    // Straight or opaque pixels of exactly the clicked colour: the test is one mask.
    if (limit == 0 && image.format() != QImage::Format_ARGB32_Premultiplied)
        search(SameColour{seed});
    else
        search(NearColour{&pixels, seedPixel, seed, limit});
    step(progress, 1, 1);
    return region;
}

QPolygon FloodFill::selectRegion(const QImage &image, const QPoint &point, int tolerance,
                                 bool matchAll, OperationProgress *progress)
{
    step(progress, 0, 0);
    if (!image.valid(point))
        return QPolygon();
    const StraightPixels pixels(image);
    step(progress, 0, 0);
    const int width = pixels.width();
    const int height = pixels.height();
    const QRgb seedPixel = pixels.line(point.y())[point.x()];
    const QRgb seed = pixels.rgb(seedPixel);
    // Black in the image would be indistinguishable from the selection itself; it is kept apart
    // when the user clicked black, so that only the black area under the click is selected.
    const bool clickedIsBlack = seed == 0;
    const int limit = std::max(tolerance, 0) * std::max(tolerance, 0);

    Marks marks(width, height);
    SimilarArea area(pixels, seedPixel, limit, marks);
    spanFill(height, point, area, progress);
    // Straight black and premultiplied black are the same bits.
    auto selected = [&](const QRgb *line, int x, int y) {
        return marks.test(x, y) || (!clickedIsBlack && (line[x] & rgbMask) == 0);
    };

    // The two passes over the rows are what can be counted.
    QPolygon outline;
    const qint64 rowSteps = 2 * qint64(height);
    for (int y = 0; y < height; ++y) {
        if (progress && (y & 63) == 0)
            step(progress, y, rowSteps);
        const QRgb *line = pixels.line(y);
        for (int x = 0; x < width; ++x) {
            if (matchAll && !clickedIsBlack && !marks.test(x, y) && pixels.rgb(line[x]) == seed)
                spanFill(height, QPoint(x, y), area, progress);
            if (selected(line, x, y)) {
                outline << QPoint(x, y);
                break;
            }
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        if (progress && (y & 63) == 0)
            step(progress, rowSteps - y, rowSteps);
        const QRgb *line = pixels.line(y);
        for (int x = width - 1; x >= 0; --x) {
            if (selected(line, x, y)) {
                outline << QPoint(x, y);
                break;
            }
        }
    }
    step(progress, 1, 1);
    return outline;
}

QImage FloodFill::regionMask(const QImage &image, const QPoint &point, int tolerance, bool matchAll,
                             OperationProgress *progress)
{
    if (!image.valid(point))
        return QImage();
    // One area alone is the bucket's: found as its bits, a word at a time.
    if (!matchAll)
        return region(image, point, tolerance, progress).mask();
    step(progress, 0, 0);
    const StraightPixels pixels(image);
    const int width = pixels.width();
    const int height = pixels.height();
    const QRgb seedPixel = pixels.line(point.y())[point.x()];
    const QRgb seed = pixels.rgb(seedPixel);
    const int limit = std::max(tolerance, 0) * std::max(tolerance, 0);
    // The taken pixels are marked apart from the image, so no colour in it can pass for taken.
    Marks marks(width, height);
    SimilarArea area(pixels, seedPixel, limit, marks);
    spanFill(height, point, area, progress);
    // Every other area of the clicked colour first: one of them may reach rows above its start.
    for (int y = 0; matchAll && y < height; ++y) {
        if (progress && (y & 63) == 0)
            step(progress, y, 2 * qint64(height));
        const QRgb *line = pixels.line(y);
        for (int x = 0; x < width; ++x) {
            if (!marks.test(x, y) && pixels.rgb(line[x]) == seed)
                spanFill(height, QPoint(x, y), area, progress);
        }
    }
    QImage mask(width, height, QImage::Format_Grayscale8);
    if (mask.isNull())
        return mask;
    for (int y = 0; y < height; ++y) {
        uchar *out = mask.scanLine(y);
        marks.row(y);
        for (int x = 0; x < width; ++x)
            out[x] = marks.test(x) ? 255 : 0;
    }
    step(progress, 1, 1);
    return mask;
}
