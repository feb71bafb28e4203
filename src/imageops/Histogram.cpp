/*
 * Tallies how strongly each 8-bit value occurs in an image, weighting pixels by alpha, and finds
 * the value range left after trimming both ends. The constructor hands bands of rows to
 * RowParallel::run(), and each band's tallies are merged into the shared channels and sum. range()
 * later reads only those totals.
 */
#include "Histogram.h"

#include "PixelMapper.h"
#include "RowParallel.h"

#include <mutex>

Histogram::Histogram(const QImage &image, OperationProgress *progress)
{
    const QImage source = PixelMapper::workable(image);
    if (source.isNull())
        return;
    const bool premultiplied = source.format() == QImage::Format_ARGB32_Premultiplied;
    const bool opaque = source.format() == QImage::Format_RGB32;
    const int width = source.width();
    std::mutex lock;
    // Four counts per pixel cost about what three lookups do.
    RowParallel::run(source.height(), width * 3, progress, [&](int first, int end) {
        std::array<Counts, 4> local{};
        qint64 counted = 0;
        for (int y = first; y < end; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                QRgb pixel = line[x];
                int weight = 255;
                if (!opaque) {
                    weight = qAlpha(pixel);
                    if (weight == 0)
                        continue;
                    // Opaque pixels skip this, as their premultiplied and straight values are
                    // equal.
                    if (premultiplied && weight != 255)
                        pixel = qUnpremultiply(pixel);
                }
                const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
                local[Red][size_t(r)] += weight;
                local[Green][size_t(g)] += weight;
                local[Blue][size_t(b)] += weight;
                local[Luminance][size_t(luminance(r, g, b))] += weight;
                counted += weight;
            }
        }
        // Bands count into their own tables, so the lock is taken once per band rather than per
        // pixel.
        const std::lock_guard<std::mutex> guard(lock);
        for (size_t c = 0; c < 4; ++c)
            for (size_t i = 0; i < 256; ++i)
                channels[c][i] += local[c][i];
        sum += counted;
    });
}

void Histogram::range(Channel channel, double fraction, int *low, int *high) const
{
    const Counts &values = counts(channel);
    // Every pixel adds its weight once to each channel, so one sum serves all four. With a sum of
    // 1000 and a fraction of 0.01, 10 is skipped and the walk stops where the running count first
    // exceeds 10. If nothing was counted, low ends at 255 and high at 0.
    const qint64 skipped = qint64(double(sum) * fraction);
    qint64 running = 0;
    int lowest = 0;
    for (; lowest < 255; ++lowest) {
        running += values[size_t(lowest)];
        if (running > skipped)
            break;
    }
    running = 0;
    int highest = 255;
    for (; highest > 0; --highest) {
        running += values[size_t(highest)];
        if (running > skipped)
            break;
    }
    *low = lowest;
    *high = highest;
}
