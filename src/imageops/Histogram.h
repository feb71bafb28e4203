#pragma once

#include <QImage>

#include <array>

class OperationProgress;

// How much of an image shows each 8-bit straight value of red, green, blue and luminance: every
// pixel counts by its alpha (an opaque one 255), so faint pixels, whose straight colour is only
// roughly known, count little and fully transparent ones not at all.
class Histogram
{
public:
    using Counts = std::array<qint64, 256>;
    enum Channel
    {
        Red,
        Green,
        Blue,
        Luminance
    };

    Histogram() = default;
    // Counted on all cores.
    explicit Histogram(const QImage &image, OperationProgress *progress = nullptr);

    const Counts &counts(Channel channel) const { return channels[size_t(channel)]; }
    // The sum of all counts of one channel.
    qint64 total() const { return sum; }
    // The lowest and highest values once `fraction` of the pixels is left out at either end.
    void range(Channel channel, double fraction, int *low, int *high) const;

    // The luminance of a straight colour, as counted here (Rec. 601 weights).
    static int luminance(int red, int green, int blue)
    {
        return (red * 77 + green * 150 + blue * 29 + 128) >> 8;
    }

private:
    std::array<Counts, 4> channels{};
    qint64 sum = 0;
};
