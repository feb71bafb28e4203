/*
 * Rotates an image about its centre by an angle that fades to nothing at the edge of the inscribed
 * ellipse. For a pixel of the result it works out where in the source the colour comes from, so no
 * holes appear, and interpolates there. The calling thread and its helpers take blocks of rows
 * from a shared counter, reading one source and writing separate rows of one result.
 */
#include "Swirl.h"

#include "MagickBridge.h"
#include "OperationProgress.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {
// The colour at (x, y) between the four pixels around it; outside the image the nearest edge pixel
// stands in.
QRgb sampled(const QImage &source, double x, double y)
{
    const int w = source.width();
    const int h = source.height();
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const double alpha = x - fx;
    const double beta = y - fy;
    // Beyond an edge both neighbours clamp to the same column: x = -0.5 gives columns -1 and 0,
    // which both become 0, so the weights no longer matter.
    const auto clampedX = [w](double v) { return v < 0 ? 0 : v >= w ? w - 1 : int(v); };
    const auto clampedY = [h](double v) { return v < 0 ? 0 : v >= h ? h - 1 : int(v); };
    const int x0 = clampedX(fx);
    const int x1 = clampedX(fx + 1);
    const auto *row0 = reinterpret_cast<const QRgb *>(source.constScanLine(clampedY(fy)));
    const auto *row1 = reinterpret_cast<const QRgb *>(source.constScanLine(clampedY(fy + 1)));
    const QRgb p0 = row0[x0], p1 = row0[x1], p2 = row1[x0], p3 = row1[x1];
    const auto mix = [&](int shift) {
        const auto c = [shift](QRgb p) { return double((p >> shift) & 0xff); };
        const double value = (1 - beta) * ((1 - alpha) * c(p0) + alpha * c(p1)) +
                             beta * ((1 - alpha) * c(p2) + alpha * c(p3));
        return quint32(value + 0.5) << shift;
    };
    return mix(24) | mix(16) | mix(8) | mix(0);
}
} // namespace

QImage Swirl::apply(const QImage &image, double degrees, OperationProgress *progress)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_ARGB32);
    if (source.isNull() || result.isNull())
        return QImage();
    const int w = source.width();
    const int h = source.height();
    const double xCentre = w / 2.0;
    const double yCentre = h / 2.0;
    const double radius = std::max(xCentre, yCentre);
    // The circle is stretched to the ellipse of the image's sides.
    const double xScale = w < h ? double(h) / w : 1.0;
    // For 200 x 100 the radius is 100 and yScale is 2: the row y = 0 gets dy = 2 * (0 - 50) = -100
    // and so stays unturned.
    const double yScale = w > h ? double(w) / h : 1.0;
    const double turn = degrees * M_PI / 180.0;

    std::atomic<int> nextRow{0};
    std::atomic<int> rowsDone{0};
    std::atomic<bool> stopped{false};
    constexpr int rowsPerTake = 8;
    // Taken once: scanLine() on several threads at once would each detach the image.
    uchar *const bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    const auto work = [&] {
        for (;;) {
            // Each fetch_add hands out a different block, so no two threads write the same row. A
            // block once begun is finished even after cancellation.
            const int first = nextRow.fetch_add(rowsPerTake);
            if (first >= h || stopped.load(std::memory_order_relaxed))
                return;
            const int last = std::min(h, first + rowsPerTake);
            for (int y = first; y < last; ++y) {
                const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
                auto *out = reinterpret_cast<QRgb *>(bits + y * stride);
                const double dy = yScale * (y - yCentre);
                for (int x = 0; x < w; ++x) {
                    const double dx = xScale * (x - xCentre);
                    const double distance = dx * dx + dy * dy;
                    if (distance >= radius * radius) {
                        out[x] = in[x];
                        continue;
                    }
                    const double factor = 1.0 - std::sqrt(distance) / radius;
                    // Halfway out factor is 0.5, so 90 degrees become 22.5.
                    const double angle = turn * factor * factor;
                    const double sine = std::sin(angle);
                    const double cosine = std::cos(angle);
                    out[x] = sampled(source, (cosine * dx - sine * dy) / xScale + xCentre,
                                     (sine * dx + cosine * dy) / yScale + yCentre);
                }
            }
            // fetch_add returns the count before the addition, so the block is added once more.
            // Reports come from several threads and can arrive out of order.
            const int done = rowsDone.fetch_add(last - first) + (last - first);
            if (progress) {
                progress->report(done, h);
                if (progress->isCancelled())
                    stopped = true;
            }
        }
    };
    // A batch job works on its own thread alone, the other jobs filling the cores.
    const int threads = std::clamp(
        MagickBridge::onParallelThread() ? 1 : int(std::thread::hardware_concurrency()), 1, 64);
    std::vector<std::thread> helpers;
    // No more threads than blocks: 20 rows make 3 blocks, so at most 2 helpers join the calling
    // thread.
    for (int i = 1; i < std::min(threads, (h + rowsPerTake - 1) / rowsPerTake); ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread &helper : helpers)
        helper.join();
    // This throws when cancelled, so it has to follow the joins: destroying a std::thread that is
    // still joinable ends the program.
    if (progress)
        progress->checkCancelled();
    return result;
}
