/*
 * Builds colour adjustments in two forms. Where a channel's new value depends on its old value
 * alone, as with gamma or posterize, the result is a set of lookup tables for the caller to apply.
 * Where the whole pixel counts, as with hue or duotone, a lambda is run over the image by
 * PixelMapper and a new image comes back. Hue work passes through toHsl() and fromHsl(), and the
 * automatic corrections measure a Histogram first. dithered() walks the rows itself, in order,
 * because each needs the error left by the one above.
 */
#include "Adjustments.h"

#include "Histogram.h"
#include "OperationProgress.h"
#include "PixelMapper.h"
#include "RowParallel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int clampByte(int value)
{
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

// Adding a half before truncating rounds to the nearest level: 0.5 gives 127.5, then 128. Values
// outside 0 to 1 end at 0 or 255.
int roundByte(float value)
{
    return clampByte(int(value * 255.0f + 0.5f));
}

// A straight line from 0 at low to 255 at high, clamped outside them. With 50 and 200, level 125
// becomes 75 * 255 / 150 = 127.5, rounded to 128. Without a span to stretch, the table changes
// nothing and the division is avoided.
ChannelTables::Table stretch(int low, int high)
{
    ChannelTables::Table table;
    for (int i = 0; i < 256; ++i) {
        table[size_t(i)] =
            high > low ? quint8(clampByte(int(std::lround((i - low) * 255.0 / double(high - low)))))
                       : quint8(i);
    }
    return table;
}

// Hue in sextants (0 to 6), saturation and lightness from 0 to 1.
struct Hsl
{
    float hue;
    float saturation;
    float lightness;
};

Hsl toHsl(QRgb pixel)
{
    const float r = qRed(pixel) / 255.0f, g = qGreen(pixel) / 255.0f, b = qBlue(pixel) / 255.0f;
    const float high = std::max({r, g, b});
    const float low = std::min({r, g, b});
    const float lightness = (high + low) / 2;
    const float range = high - low;
    // Greys have no hue; leaving here also keeps the divisions below from a zero range.
    if (range <= 0)
        return {0, 0, lightness};
    const float saturation = lightness > 0.5f ? range / (2 - high - low) : range / (high + low);
    float hue;
    // The strongest channel sets the base, red 0, green 2 or blue 4, and the other two move the
    // hue up to one sextant either side.
    if (high == r)
        hue = (g - b) / range;
    else if (high == g)
        hue = (b - r) / range + 2;
    else
        hue = (r - g) / range + 4;
    // Reds leaning to blue come out negative: (255, 0, 128) gives about -0.5, which becomes 5.5.
    if (hue < 0)
        hue += 6;
    return {hue, saturation, lightness};
}

// One channel's level around the hue circle: it climbs from p to q in the first sextant, stays at
// q for two, falls back in the fourth and rests at p. A single wrap is enough because callers go
// at most two sextants outside 0 to 6.
float hueChannel(float p, float q, float hue)
{
    if (hue < 0)
        hue += 6;
    else if (hue >= 6)
        hue -= 6;
    if (hue < 1)
        return p + (q - p) * hue;
    if (hue < 3)
        return q;
    if (hue < 4)
        return p + (q - p) * (4 - hue);
    return p;
}

QRgb fromHsl(const Hsl &hsl)
{
    const float l = hsl.lightness, s = hsl.saturation;
    if (s <= 0) {
        const int grey = roundByte(l);
        return qRgb(grey, grey, grey);
    }
    // q is the strongest channel's level and p the weakest's. Full saturation at lightness 0.5
    // gives 1 and 0.
    const float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
    const float p = 2 * l - q;
    // The channels sit two sextants apart. For hue 0, red is read at 2 and gets q, while green at
    // 0 and blue at 4 get p.
    return qRgb(roundByte(hueChannel(p, q, hsl.hue + 2)), roundByte(hueChannel(p, q, hsl.hue)),
                roundByte(hueChannel(p, q, hsl.hue - 2)));
}

float turned(float hue, float sextants)
{
    hue += sextants;
    while (hue >= 6)
        hue -= 6;
    while (hue < 0)
        hue += 6;
    return hue;
}

// A change of -100 to 100 of a value from 0 to 1: down towards 0, or up as far as 1.
float towards(float value, int change)
{
    // From 0.4, a change of 50 gives 0.7 and one of -50 gives 0.2.
    return change < 0 ? value * (1 + change / 100.0f) : value + (1 - value) * change / 100.0f;
}

} // namespace

ChannelTables Adjustments::negative()
{
    ChannelTables::Table table;
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = quint8(255 - i);
    return ChannelTables(table);
}

ChannelTables Adjustments::brightnessContrast(int brightness, int contrast)
{
    if (brightness == 0 && contrast == 0)
        return ChannelTables();
    const double shift = qBound(-100, brightness, 100) / 200.0;
    const int c = qBound(-100, contrast, 100);
    // Up to a 50-fold steepening at 100, down to flat at -100.
    const double factor = c < 0 ? (100 + c) / 100.0 : 100.0 / (100 - c * 0.98);
    // The shift is added first, then distances from mid-grey are scaled. Brightness 50 and
    // contrast -50 take 0.5 to 0.75, then to 0.625.
    return ChannelTables(
        ChannelTables::curve([=](double v) { return (v + shift - 0.5) * factor + 0.5; }));
}

ChannelTables Adjustments::gamma(double red, double green, double blue)
{
    const auto table = [](double gamma) {
        // The lower bound keeps 1 / gamma finite. A gamma of 2 lifts 0.25 to 0.5; one below 1
        // darkens.
        gamma = qBound(0.01, gamma, 100.0);
        return ChannelTables::curve([gamma](double v) { return std::pow(v, 1.0 / gamma); });
    };
    return ChannelTables(table(red), table(green), table(blue));
}

ChannelTables::Table Adjustments::Levels::table() const
{
    // Black stops at 254 and white stays at least one above it, so the division below has a
    // divisor of 1 or more even for crossed inputs: 300 and 10 become 254 and 255.
    const int black = qBound(0, inputBlack, 254);
    const int white = qBound(black + 1, inputWhite, 255);
    const double g = qBound(0.01, grey, 100.0);
    const double low = qBound(0, outputBlack, 255) / 255.0;
    const double high = qBound(0, outputWhite, 255) / 255.0;
    return ChannelTables::curve([=](double v) {
        const double t = qBound(0.0, (v * 255 - black) / double(white - black), 1.0);
        // The outputs need no order: a black of 255 and a white of 0 invert the channel.
        return low + std::pow(t, 1.0 / g) * (high - low);
    });
}

bool Adjustments::Levels::operator==(const Levels &other) const
{
    return inputBlack == other.inputBlack && grey == other.grey && inputWhite == other.inputWhite &&
           outputBlack == other.outputBlack && outputWhite == other.outputWhite;
}

ChannelTables Adjustments::levels(const Levels &master, const Levels &red, const Levels &green,
                                  const Levels &blue)
{
    // The master is chained on after the channels' own tables; the order matters, since curves do
    // not commute in general.
    return ChannelTables(red.table(), green.table(), blue.table())
        .then(ChannelTables(master.table()));
}

ChannelTables Adjustments::autoLevels(const Histogram &histogram)
{
    ChannelTables::Table tables[3];
    for (int c = 0; c < 3; ++c) {
        int low, high;
        // Each channel gets its own ends, so the balance between the channels can shift;
        // autoContrasted() uses one pair for all three. The cast relies on channels 0 to 2 coming
        // in the order ChannelTables takes them.
        histogram.range(Histogram::Channel(c), 0.005, &low, &high);
        tables[c] = stretch(low, high);
    }
    return ChannelTables(tables[0], tables[1], tables[2]);
}

ChannelTables Adjustments::moreShadows()
{
    // Lifts a third of the way up by about 23 levels, the ends stay.
    return ChannelTables(
        ChannelTables::curve([](double v) { return v + 0.6 * v * (1 - v) * (1 - v); }));
}

ChannelTables Adjustments::moreHighlights()
{
    // The lift is greatest two thirds of the way up, about 23 levels; black and white stay.
    return ChannelTables(ChannelTables::curve([](double v) { return v + 0.6 * v * v * (1 - v); }));
}

ChannelTables Adjustments::posterize(int levels)
{
    // At least two levels, so there is always a step to divide by. Four levels make three steps
    // and the values 0, 85, 170 and 255; level 100 falls on step 1 and becomes 85.
    const int steps = qBound(2, levels, 64) - 1;
    ChannelTables::Table table;
    for (int i = 0; i < 256; ++i) {
        const long step = std::lround(i * steps / 255.0);
        table[size_t(i)] = quint8(std::lround(step * 255.0 / steps));
    }
    return ChannelTables(table);
}

ChannelTables Adjustments::colourBalance(const ToneShift &cyanRed, const ToneShift &magentaGreen,
                                         const ToneShift &yellowBlue)
{
    // Each tone's share of a value: shadows weigh most at black, highlights at white, midtones
    // in the middle; the shift at full strength is a quarter of the range.
    const auto table = [](const ToneShift &shift) {
        return ChannelTables::curve([shift](double v) {
            const double shadows = (1 - v) * (1 - v);
            const double highlights = v * v;
            const double midtones = 4 * v * (1 - v);
            // The shares do not add up to 1: at 0.5 they are 0.25, 1 and 0.25, so three shifts of
            // 100 together add 0.375.
            return v + (shift.shadows * shadows + shift.midtones * midtones +
                        shift.highlights * highlights) /
                           400.0;
        });
    };
    return ChannelTables(table(cyanRed), table(magentaGreen), table(yellowBlue));
}

QImage Adjustments::hueSaturation(const QImage &image, int hue, int saturation, int lightness,
                                  OperationProgress *progress)
{
    // A full turn counts as no change too, and the pixels skip the trip through HSL.
    if (hue % 360 == 0 && saturation == 0 && lightness == 0)
        return PixelMapper::map(
            image, [](QRgb pixel) { return pixel; }, progress);
    const float sextants = float(hue % 360) / 60.0f;
    // A factor from 0 to 2, not a move towards 1, so greys stay grey however far saturation is
    // raised.
    const float scale = 1 + qBound(-100, saturation, 100) / 100.0f;
    const int light = qBound(-100, lightness, 100);
    return PixelMapper::map(
        image,
        [=](QRgb pixel) {
            Hsl hsl = toHsl(pixel);
            hsl.hue = turned(hsl.hue, sextants);
            hsl.saturation = std::min(1.0f, hsl.saturation * scale);
            hsl.lightness = towards(hsl.lightness, light);
            return fromHsl(hsl);
        },
        progress, 16);
}

QImage Adjustments::swapChannels(const QImage &image, const ChannelOrder &order,
                                 OperationProgress *progress)
{
    // Where red, green and blue sit in a QRgb. An order entry names the source channel, and one
    // out of range is held to the nearest valid index.
    const int shifts[3] = {16, 8, 0};
    const int red = shifts[qBound(0, order[0], 2)];
    const int green = shifts[qBound(0, order[1], 2)];
    const int blue = shifts[qBound(0, order[2], 2)];
    return PixelMapper::map(
        image,
        [=](QRgb pixel) {
            return qRgb((pixel >> red) & 0xff, (pixel >> green) & 0xff, (pixel >> blue) & 0xff);
        },
        progress);
}

QImage Adjustments::replaceColour(const QImage &image, const QColor &from, int tolerance,
                                  const QColor &to, OperationProgress *progress)
{
    const QRgb picked = from.rgb();
    const QRgb replacement = to.rgb();
    const int limit = qBound(0, tolerance, 255);
    return PixelMapper::map(
        image,
        [=](QRgb pixel) {
            // Each channel is tested alone: with a limit of 10, a pixel off by 10 in all three is
            // replaced, one off by 11 in a single channel is not. A limit of 0 asks for an exact
            // match.
            const bool near = std::abs(qRed(pixel) - qRed(picked)) <= limit &&
                              std::abs(qGreen(pixel) - qGreen(picked)) <= limit &&
                              std::abs(qBlue(pixel) - qBlue(picked)) <= limit;
            return near ? replacement : pixel;
        },
        progress, 2);
}

QImage Adjustments::replaceColourRange(const QImage &image, int firstHue, int lastHue, int hueShift,
                                       int saturation, OperationProgress *progress)
{
    // The second remainder brings negative angles into range: -30 becomes 330, or 5.5 sextants.
    const float first = float(((firstHue % 360) + 360) % 360) / 60.0f;
    const float last = float(((lastHue % 360) + 360) % 360) / 60.0f;
    const float sextants = float(hueShift % 360) / 60.0f;
    const int change = qBound(-100, saturation, 100);
    return PixelMapper::map(
        image,
        [=](QRgb pixel) {
            Hsl hsl = toHsl(pixel);
            // Greys report hue 0 for want of one. Without this, a range holding 0 and a raised
            // saturation would tint them.
            if (hsl.saturation <= 0)
                return pixel;
            // A first hue above the last means the range passes through 0: 330 to 30 accepts hues
            // from 5.5 up and those to 0.5.
            const bool inside = first <= last ? hsl.hue >= first && hsl.hue <= last
                                              : hsl.hue >= first || hsl.hue <= last;
            if (!inside)
                return pixel;
            hsl.hue = turned(hsl.hue, sextants);
            hsl.saturation = towards(hsl.saturation, change);
            return fromHsl(hsl);
        },
        progress, 16);
}

QImage Adjustments::duotone(const QImage &image, const QColor &dark, const QColor &light,
                            OperationProgress *progress)
{
    // One entry per luminance, worked out once. The pixel lambda refers to this local array, so it
    // must not outlive the call.
    std::array<QRgb, 256> colours;
    const QRgb a = dark.rgb(), b = light.rgb();
    const auto mix = [](int from, int to, int t) {
        // Adding 127 rounds to nearest; t of 0 and 255 give the two end colours exactly.
        return (from * (255 - t) + to * t + 127) / 255;
    };
    for (int t = 0; t < 256; ++t) {
        colours[size_t(t)] = qRgb(mix(qRed(a), qRed(b), t), mix(qGreen(a), qGreen(b), t),
                                  mix(qBlue(a), qBlue(b), t));
    }
    return PixelMapper::map(
        image,
        [&](QRgb pixel) {
            return colours[size_t(Histogram::luminance(qRed(pixel), qGreen(pixel), qBlue(pixel)))];
        },
        progress, 2);
}

// Floyd-Steinberg dithering to six levels per channel. Each pixel takes the nearest level and
// passes its rounding error to neighbours not yet visited, so pixels must be handled left to right
// and top to bottom. Alpha is kept.
QImage Adjustments::dithered(const QImage &image, OperationProgress *progress)
{
    const QImage source = PixelMapper::workable(image);
    if (source.isNull())
        return QImage();
    // Straight colour throughout, so the error is spread in the colours the eye sees.
    QImage result = source.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    const int width = result.width();
    const int height = result.height();
    // The error carried into this row and the next, per channel, in sixteenths, with a pixel of
    // room on either side.
    std::vector<int> current(size_t(width + 2) * 3, 0);
    std::vector<int> below(size_t(width + 2) * 3, 0);
    for (int y = 0; y < height; ++y) {
        if (progress && y % 64 == 0) {
            progress->checkCancelled();
            progress->report(y, height);
        }
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        // After the swap this buffer still holds the errors already used by the previous row.
        std::fill(below.begin(), below.end(), 0);
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            // Fully transparent pixels stay as they are; error carried to them goes no further.
            if (qAlpha(pixel) == 0)
                continue;
            const int values[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            int chosen[3];
            for (int c = 0; c < 3; ++c) {
                // The extra one skips the padding, so the writes to both neighbours stay in bounds
                // at the first and last pixel.
                const size_t at = size_t(x + 1) * 3 + size_t(c);
                const int wanted = clampByte(values[c] + current[at] / 16);
                // The nearest multiple of 51: 76 gives 51, and 77 gives 102.
                chosen[c] = (wanted + 25) / 51 * 51;
                const int error = wanted - chosen[c];
                // The weights 7, 3, 5 and 1 add up to the sixteen divided out when the error is
                // read. An error of 25 hands 175 to the right, which adds 10 there.
                current[at + 3] += error * 7;
                below[at - 3] += error * 3;
                below[at] += error * 5;
                below[at + 3] += error;
            }
            line[x] = qRgba(chosen[0], chosen[1], chosen[2], qAlpha(pixel));
        }
        std::swap(current, below);
    }
    if (progress)
        progress->checkCancelled();
    if (source.format() == QImage::Format_ARGB32)
        return result;
    return result.convertToFormat(source.format());
}

QImage Adjustments::autoLevelled(const QImage &image, OperationProgress *progress)
{
    return PixelMapper::apply(image, autoLevels(Histogram(image, progress)), progress);
}

QImage Adjustments::autoContrasted(const QImage &image, OperationProgress *progress)
{
    int low, high;
    Histogram(image, progress).range(Histogram::Luminance, 0.005, &low, &high);
    // A single luminance leaves nothing to stretch, and the gain below would divide by zero.
    if (high <= low)
        return PixelMapper::map(
            image, [](QRgb pixel) { return pixel; }, progress);
    const ChannelTables::Table lightness = stretch(low, high);
    const float gain = 255.0f / float(high - low);
    // Each pixel's differences from its luminance grow with the stretch as far as they fit: equal
    // shifts and a common scale of the three channels leave the hue as it was, where a clipped
    // channel would turn it.
    return PixelMapper::map(
        image,
        [&](QRgb pixel) {
            const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
            const int before = Histogram::luminance(r, g, b);
            const float after = lightness[size_t(before)];
            const int lowest = std::min({r, g, b});
            const int highest = std::max({r, g, b});
            float scale = gain;
            // Largest scale that keeps the lowest channel at 0 or above, and then the highest at
            // 255 or below. With ends 50 and 200 the gain is 1.7 and luminance 130 becomes 136; a
            // channel at 220 then has room for only 119 / 90, about 1.32, and lands on 255. The
            // tests also keep greys from dividing by zero.
            if (lowest < before)
                scale = std::min(scale, after / float(before - lowest));
            if (highest > before)
                scale = std::min(scale, (255.0f - after) / float(highest - before));
            const auto channel = [&](int value) {
                return clampByte(int(std::lround(after + (value - before) * scale)));
            };
            return qRgb(channel(r), channel(g), channel(b));
        },
        progress, 4);
}
