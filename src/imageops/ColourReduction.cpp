/*
 * Picks a small palette for an image and redraws the image with it, or counts its distinct
 * colours. The palette is either the image's own colours, when they are few enough, or the result
 * of splitting a coarse histogram into boxes and averaging each. Redrawing then maps each visible
 * pixel to its nearest palette entry, caching the answers, and can pass the rounding error on to
 * pixels not yet visited. Fully transparent pixels take no part in the palette or in the error
 * diffusion.
 */
#include "ColourReduction.h"

#include "OperationProgress.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {
// One occupied histogram bin: the mean colour of its pixels and how many there are, which is its
// weight in the splits and means.
struct Entry
{
    QRgb colour;
    qint64 count;
};

int channel(QRgb colour, int which)
{
    return which == 0 ? qRed(colour) : which == 1 ? qGreen(colour) : qBlue(colour);
}

// A range [begin, end) of the entries vector. The boxes never overlap, so sorting the entries of
// one leaves the others valid. The last three fields hold only after measure() and must be
// measured again when the range changes.
struct Box
{
    size_t begin;
    size_t end;
    int widest = 0;
    int range = 0;
    qint64 pixels = 0;
};

void measure(Box &box, const std::vector<Entry> &entries)
{
    std::array<int, 3> low{255, 255, 255};
    std::array<int, 3> high{0, 0, 0};
    box.pixels = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
        for (int c = 0; c < 3; ++c) {
            low[size_t(c)] = std::min(low[size_t(c)], channel(entries[i].colour, c));
            high[size_t(c)] = std::max(high[size_t(c)], channel(entries[i].colour, c));
        }
        box.pixels += entries[i].count;
    }
    // Starting below zero lets red win even when its spread is 0, so `widest` is always set. On a
    // tie the earlier channel stays.
    box.range = -1;
    for (int c = 0; c < 3; ++c)
        if (high[size_t(c)] - low[size_t(c)] > box.range) {
            box.range = high[size_t(c)] - low[size_t(c)];
            box.widest = c;
        }
}

// Keeps the top 6 bits of each channel as an 18-bit index: (255, 128, 4) gives 63, 32 and 1, so
// bin 260097. Each channel must lie within 0 to 255, or the index leaves the table.
size_t binOf(int r, int g, int b)
{
    return size_t(r >> 2) << 12 | size_t(g >> 2) << 6 | size_t(b >> 2);
}

// Squared distance in RGB, at most 3 * 255 * 255 = 195075, so an int holds it. On a tie the
// earlier entry wins. An empty palette would give index 0, so callers must rule that out first.
int nearest(const QVector<QRgb> &palette, int r, int g, int b)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - r;
        const int dg = qGreen(palette[i]) - g;
        const int db = qBlue(palette[i]) - b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}
} // namespace

QVector<QRgb> ColourReduction::palette(const QImage &image, int colours)
{
    return paletteOf(image, colours, nullptr);
}

QVector<QRgb> ColourReduction::paletteOf(const QImage &image, int colours, bool *exact)
{
    // A request outside the limits is moved to the nearest one: 1 becomes 2, and 1000 becomes 256.
    colours = qBound(minimumColours, colours, maximumColours);
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QVector<QRgb> result;
    // An image with no more colours than asked for keeps them exactly.
    std::unordered_map<QRgb, qint64> counts;
    // Both loops stop as soon as one colour too many turns up, so the map never holds more than
    // `colours` + 1 entries, even for a photo.
    bool few = true;
    for (int y = 0; y < source.height() && few; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width() && few; ++x)
            if (qAlpha(line[x]) > 0) {
                // Alpha is forced to opaque, so one colour at several opacities takes a single
                // palette entry.
                ++counts[line[x] | 0xff000000u];
                few = int(counts.size()) <= colours;
            }
    }
    if (exact)
        *exact = few;
    // The order of these entries follows the hash map and is unspecified.
    if (few) {
        for (const auto &entry : counts)
            result.append(entry.first);
        return result;
    }
    // Otherwise a histogram of 6 bits a channel: each bin keeps the sums of its pixels' colours,
    // so the palette is made of true means, and a photo's millions of colours cost no more than
    // its pixels.
    struct Bin
    {
        qint64 count = 0;
        qint64 red = 0;
        qint64 green = 0;
        qint64 blue = 0;
    };
    std::vector<Bin> bins(size_t(1) << 18);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb c = line[x];
            if (qAlpha(c) == 0)
                continue;
            Bin &bin = bins[binOf(qRed(c), qGreen(c), qBlue(c))];
            ++bin.count;
            bin.red += qRed(c);
            bin.green += qGreen(c);
            bin.blue += qBlue(c);
        }
    }
    std::vector<Entry> entries;
    for (const Bin &bin : bins)
        if (bin.count > 0)
            entries.push_back({qRgb(int(bin.red / bin.count), int(bin.green / bin.count),
                                    int(bin.blue / bin.count)),
                               bin.count});
    if (entries.empty())
        return result;
    std::vector<Box> boxes{{0, entries.size()}};
    measure(boxes.front(), entries);
    while (int(boxes.size()) < colours) {
        // The box with the widest spread of colours, weighted by how many pixels it holds.
        auto split = std::max_element(boxes.begin(), boxes.end(), [](const Box &a, const Box &b) {
            const auto weight = [](const Box &box) {
                return box.end - box.begin < 2 ? -1.0 : double(box.range) * std::sqrt(box.pixels);
            };
            return weight(a) < weight(b);
        });
        if (split->end - split->begin < 2)
            break;
        const int c = split->widest;
        std::sort(entries.begin() + long(split->begin), entries.begin() + long(split->end),
                  [c](const Entry &a, const Entry &b) {
                      return channel(a.colour, c) < channel(b.colour, c);
                  });
        // Walks up to half the box's pixels, not half its entries. Counts of 2, 3, 4 and 1 make 10
        // pixels: 2 and 5 stay within 5 but 9 does not, so the cut falls after the second entry.
        qint64 half = 0;
        size_t middle = split->begin;
        while (middle < split->end - 1 && half + entries[middle].count <= split->pixels / 2)
            half += entries[middle++].count;
        // When the first entry alone holds more than half the pixels, the walk stops at once;
        // moving on by one keeps the lower box from being empty. The loop's own limit leaves at
        // least one entry for the upper box.
        middle = std::max(middle, split->begin + 1);
        Box upper{middle, split->end};
        split->end = middle;
        measure(*split, entries);
        measure(upper, entries);
        // Appending may reallocate the vector and invalidate `split`, so it comes after the last
        // use of that iterator.
        boxes.push_back(upper);
    }
    for (const Box &box : boxes) {
        double r = 0, g = 0, b = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            r += double(qRed(entries[i].colour)) * double(entries[i].count);
            g += double(qGreen(entries[i].colour)) * double(entries[i].count);
            b += double(qBlue(entries[i].colour)) * double(entries[i].count);
        }
        const double n = double(std::max<qint64>(box.pixels, 1));
        const QRgb colour =
            qRgb(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(b / n)));
        // Two boxes can round to the same mean; the palette lists it once and is then shorter.
        if (!result.contains(colour))
            result.append(colour);
    }
    return result;
}

QImage ColourReduction::reduced(const QImage &image, int colours, bool dither,
                                OperationProgress *progress)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    bool exact = false;
    const QVector<QRgb> colourPalette = paletteOf(result, colours, &exact);
    // The palette is empty when no pixel has any opacity. Looking up a colour needs at least one
    // entry, so such an image leaves here.
    if (colourPalette.isEmpty())
        return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = result.width();
    // The nearest entry of colours met so far. The palette of an image of few colours holds
    // them exactly, and each is looked up as it is; otherwise colours within a bin of the
    // histogram share the entry found for the first of them, a difference of at most 3 levels.
    std::unordered_map<QRgb, int> known;
    // One slot per bin, -1 until its first lookup; palette indices end at 255, so they fit.
    std::vector<qint16> binEntry(exact ? 0 : size_t(1) << 18, qint16(-1));
    const auto lookup = [&](int r, int g, int b) {
        if (!exact) {
            qint16 &entry = binEntry[binOf(r, g, b)];
            if (entry < 0)
                entry = qint16(nearest(colourPalette, r, g, b));
            return int(entry);
        }
        const QRgb key = qRgb(r, g, b);
        const auto found = known.find(key);
        if (found != known.end())
            return found->second;
        const int index = nearest(colourPalette, r, g, b);
        known.emplace(key, index);
        return index;
    };
    // Errors carried to this row and the next, three channels per pixel with a pixel of margin.
    std::vector<float> current(size_t(w + 2) * 3, 0.0f);
    std::vector<float> next(size_t(w + 2) * 3, 0.0f);
    for (int y = 0; y < result.height(); ++y) {
        if (progress && y % 32 == 0) {
            progress->checkCancelled();
            progress->report(y, result.height());
        }
        QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        // After the swap `next` still holds the errors of a finished row, which must not be added
        // again.
        std::fill(next.begin(), next.end(), 0.0f);
        for (int x = 0; x < w; ++x) {
            const int alpha = qAlpha(line[x]);
            // Transparent pixels become all zero, and any error that reached them is dropped
            // instead of being passed on.
            if (alpha == 0) {
                line[x] = 0;
                continue;
            }
            float *error = current.data() + size_t(x + 1) * 3;
            int want[3];
            for (int c = 0; c < 3; ++c)
                want[c] =
                    qBound(0, int(std::lround(channel(line[x], c) + (dither ? error[c] : 0))), 255);
            const QRgb chosen = colourPalette[lookup(want[0], want[1], want[2])];
            line[x] = qRgba(qRed(chosen), qGreen(chosen), qBlue(chosen), alpha);
            if (!dither)
                continue;
            // The error is taken from the clamped value, so the part cut off does not pile up. An
            // error of 16 sends 7 to the right, then 3, 5 and 1 to the row below at left, middle
            // and right. With an exact palette the error is 0 and the visible colours stay as they
            // are.
            for (int c = 0; c < 3; ++c) {
                const float e = float(want[c] - channel(chosen, c));
                error[3 + c] += e * 7 / 16;
                next[size_t(x) * 3 + size_t(c)] += e * 3 / 16;
                next[size_t(x + 1) * 3 + size_t(c)] += e * 5 / 16;
                next[size_t(x + 2) * 3 + size_t(c)] += e * 1 / 16;
            }
        }
        std::swap(current, next);
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Copies every pixel, four bytes each, then sorts so that equal values become neighbours and
// std::unique can count them. Whole ARGB values are compared, so one colour at two opacities
// counts twice. Progress and cancelling cover the copying, not the sort.
qint64 ColourReduction::distinctColours(const QImage &image, OperationProgress *progress)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<QRgb> all;
    all.reserve(size_t(source.width()) * size_t(source.height()));
    for (int y = 0; y < source.height(); ++y) {
        if (progress && y % 256 == 0) {
            progress->checkCancelled();
            progress->report(y, source.height());
        }
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        all.insert(all.end(), line, line + source.width());
    }
    std::sort(all.begin(), all.end());
    return qint64(std::unique(all.begin(), all.end()) - all.begin());
}
