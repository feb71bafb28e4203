/*
 * Filters pixels as 32-bit words, sharing the rows of large images between threads. straight()
 * first brings an input to unpremultiplied ARGB32, a new result is allocated, and forBands() hands
 * out bands whose workers read the shared source with constScanLine() and write through a
 * RowWriter. Simple per-pixel filters go through mapped(), while the others loop over forBands()
 * themselves or, like edges(), through convolve(). Where turns sample indices into document
 * coordinates, so that patterns and borders in a reduced preview follow document positions. No two
 * bands write the same row, so the workers need no lock. gathered() picks such a sample, on the
 * calling thread alone.
 */
#include "PixelFilters.h"

#include "OperationProgress.h"
#include "TextureTiles.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

// The unit of work handed to a thread, and also the granularity of progress and cancellation: a
// band that has been started is finished.
constexpr int bandRows = 32;

// Rows of a result written by several threads at once, taken without scanLine(), which would
// detach the image from each of them.
struct RowWriter
{
    // bits() detaches the image here, once and on the constructing thread. The writer keeps only
    // the raw pointer, so the image must outlive it and must not be reassigned while rows are
    // written.
    explicit RowWriter(QImage &image) : bits(image.bits()), stride(image.bytesPerLine()) {}
    QRgb *line(int y) const { return reinterpret_cast<QRgb *>(bits + y * stride); }
    uchar *bits;
    qsizetype stride;
};

// Runs `work(top, bottom)` over bands of rows, on every core for a large image. Reports the bands
// done into `progress` and ends with OperationCancelled once it is cancelled.
template <typename Work>
void forBands(int height, qint64 pixels, OperationProgress *progress, const Work &work)
{
    // Rounds up so that a short last band is counted: 70 rows give 3 bands, the last one covering
    // rows 64 to 69. A height of 0 gives no band and `work` is never called.
    const int bands = (height + bandRows - 1) / bandRows;
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    const auto run = [&] {
        for (;;) {
            // The atomic increment gives each band to exactly one thread, and a faster thread
            // simply takes more of them. Cancellation is looked at only here, between bands.
            const int band = next++;
            if (band >= bands || (progress && progress->isCancelled()))
                return;
            work(band * bandRows, std::min(height, (band + 1) * bandRows));
            // Each finished count is reported once, but from whichever thread reached it, so
            // reports can arrive out of order and `progress` must accept calls from several
            // threads.
            const int finished = ++done;
            if (progress)
                progress->report(finished, bands);
        }
    };
    // `pixels` is passed apart from `height` because pixelate() counts block rows, which say
    // little about the amount of work. Below 200000 pixels no thread is started.
    // hardware_concurrency() may return 0, hence the lower bound of 1.
    const int threads =
        pixels < 200000 ? 1
                        : std::min(bands, int(std::max(1u, std::thread::hardware_concurrency())));
    std::vector<std::thread> helpers;
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(run);
    // The calling thread works too, which is why the loop above starts one helper fewer than
    // `threads`.
    run();
    // The helpers use this function's locals by reference, so they must end before it returns.
    // Throwing before the joins would also destroy running std::thread objects, which terminates
    // the program.
    for (std::thread &helper : helpers)
        helper.join();
    if (progress)
        progress->checkCancelled();
}

// An image already in ARGB32 is returned as a shallow copy sharing the caller's pixels, so callers
// may only read it. Unpremultiplied colours let the filters change the channels without regard to
// alpha.
QImage straight(const QImage &image)
{
    return image.format() == QImage::Format_ARGB32 ? image
                                                   : image.convertToFormat(QImage::Format_ARGB32);
}

inline int clamp255(int value)
{
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

// The weights add up to 256, so the shift brings the sum back to 0 to 255 and a grey keeps its
// value: 200 gives 200 * 256 >> 8 = 200.
inline int luma(QRgb p)
{
    return (77 * qRed(p) + 150 * qGreen(p) + 29 * qBlue(p)) >> 8;
}

// Takes channels outside 0 to 255 and clamps them, so filters can add and multiply freely. The
// alpha is that of `p`.
inline QRgb withRgb(QRgb p, int r, int g, int b)
{
    return qRgba(clamp255(r), clamp255(g), clamp255(b), qAlpha(p));
}

// The image coordinates of the pixels' columns and rows, and the size of the image they lie in.
struct Where
{
    QSize size;
    std::vector<int> columns;
    std::vector<int> rows;

    // The place counts only if it has one entry for each column and row of the image. Otherwise
    // the coordinates are the image's own, 0, 1, 2 and so on, so later lookups by pixel index stay
    // within the vectors.
    Where(const QImage &image, const PixelFilters::Place *place)
    {
        if (place && int(place->columns.size()) == image.width() &&
            int(place->rows.size()) == image.height()) {
            size = place->size;
            columns = place->columns;
            rows = place->rows;
            return;
        }
        size = image.size();
        columns.resize(size_t(image.width()));
        rows.resize(size_t(image.height()));
        for (int i = 0; i < image.width(); ++i)
            columns[size_t(i)] = i;
        for (int j = 0; j < image.height(); ++j)
            rows[size_t(j)] = j;
    }
};

// Applies `pixel(p, x, y)` (x and y in the document) to every pixel.
template <typename Pixel>
QImage mapped(const QImage &image, const PixelFilters::Place *place, OperationProgress *progress,
              const Pixel &pixel)
{
    const QImage source = straight(image);
    QImage result(source.size(), QImage::Format_ARGB32);
    // QImage is null for an empty size or when the memory cannot be had. The caller then gets that
    // null image, and no band is run.
    if (result.isNull())
        return result;
    const Where where(source, place);
    const int width = source.width();
    const RowWriter resultRows(result);
    // `pixel` is called from several threads at once, so it must not change anything it shares
    // between calls.
    forBands(source.height(), qint64(width) * source.height(), progress, [&](int top, int bottom) {
        for (int j = top; j < bottom; ++j) {
            const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(j));
            auto *out = resultRows.line(j);
            const int y = where.rows[size_t(j)];
            for (int i = 0; i < width; ++i)
                out[i] = pixel(in[i], where.columns[size_t(i)], y);
        }
    });
    return result;
}

// Mixes a coordinate pair into bits that look random but depend on nothing else, so the value is
// the same whichever thread asks and however the image is sampled. The unsigned products wrap by
// design.
quint32 hashed(quint32 x, quint32 y)
{
    quint32 h = x * 0x8da6b343u ^ y * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return h;
}

// The vignette's darkening at every column and row of `where`, as factors of 256.
class VignetteShape
{
public:
    // Stores half the squared distance from the centre for each column and row, so that factor()
    // needs just one addition and one root per pixel. Distances are relative to half the size,
    // which makes the outer corner 1/2 + 1/2 = 1 and the middle of a side about 0.71. The 0.5
    // measures from pixel centres and keeps opposite sides symmetrical.
    VignetteShape(const Where &where, int radius, int strength)
        : inner(qBound(0, radius, 100) / 100.0), amount(qBound(0, strength, 100) / 100.0)
    {
        const double cx = where.size.width() / 2.0;
        const double cy = where.size.height() / 2.0;
        for (int x : where.columns)
            dx.push_back(std::pow((x + 0.5 - cx) / cx, 2) / 2);
        for (int y : where.rows)
            dy.push_back(std::pow((y + 0.5 - cy) / cy, 2) / 2);
    }
    // The factor for the i-th column and j-th row.
    int factor(int i, int j) const
    {
        const double d = std::sqrt(dx[size_t(i)] + dy[size_t(j)]);
        // An `inner` of 1 would divide by zero, so it means no darkening at all. The next line
        // eases both ends of the ramp. With `inner` 0.5 and `amount` 1, a distance of 0.75 gives f
        // = 0.5, which stays 0.5 after easing, and the factor is 128.
        double f = inner >= 1 ? 0 : qBound(0.0, (d - inner) / (1 - inner), 1.0);
        f = f * f * (3 - 2 * f);
        return int(256 * (1 - amount * f));
    }

private:
    double inner;
    double amount;
    std::vector<double> dx;
    std::vector<double> dy;
};

// The pixels of one column or row and its neighbours within the image, the edge repeated.
inline int clampIndex(int value, int size)
{
    return value < 0 ? 0 : value >= size ? size - 1 : value;
}

} // namespace

// Compares the two neighbours that lie on opposite sides of the pixel along the light's direction,
// so one pass over the unchanged source is enough. The alpha comes from the pixel itself.
QImage PixelFilters::relief(const QImage &image, int direction, int depth,
                            OperationProgress *progress)
{
    // Steps towards the light for each direction, with y growing downwards: index 0 is (-1, -1),
    // up and to the left.
    static const int dxs[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
    static const int dys[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
    // The remainder of a negative number is negative in C++, so 8 is added before the second one:
    // -1 gives 7, not an index before the table.
    const int d = ((direction % 8) + 8) % 8;
    const QImage source = straight(image);
    QImage result(source.size(), QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    const int width = source.width();
    const int height = source.height();
    const RowWriter resultRows(result);
    forBands(height, qint64(width) * height, progress, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            // Height is luminance: a slope that faces the light is lit.
            const auto *lit = reinterpret_cast<const QRgb *>(
                source.constScanLine(clampIndex(y - dys[d], height)));
            const auto *away = reinterpret_cast<const QRgb *>(
                source.constScanLine(clampIndex(y + dys[d], height)));
            const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
            auto *out = resultRows.line(y);
            for (int x = 0; x < width; ++x) {
                // The pixel farther from the light minus the one nearer to it: brightness that
                // rises away from the light is a slope facing it. A slope of 30 at depth 2 gives
                // 128 + 30 = 158.
                const int slope = luma(lit[clampIndex(x - dxs[d], width)]) -
                                  luma(away[clampIndex(x + dxs[d], width)]);
                const int v = clamp255(128 + depth * slope / 2);
                out[x] = qRgba(v, v, v, qAlpha(in[x]));
            }
        }
    });
    return result;
}

QImage PixelFilters::tint(const QImage &image, const QColor &colour, int strength,
                          OperationProgress *progress)
{
    const QRgb c = colour.rgb();
    const int lc = luma(c);
    // Percent becomes a fraction of 256, so that 100 gives 256 and the shift below reaches the
    // target exactly.
    const int w = qBound(0, strength, 100) * 256 / 100;
    return mapped(image, nullptr, progress, [=](QRgb p, int, int) {
        // Moves the colour by the difference in luminance. For pure red (luminance 76) and a grey
        // of 128 the shift is 52 and the target 255, 52, 52 after clamping; at 50 % the pixel
        // becomes 191, 90, 90.
        const int shift = luma(p) - lc;
        const int r = clamp255(qRed(c) + shift);
        const int g = clamp255(qGreen(c) + shift);
        const int b = clamp255(qBlue(c) + shift);
        return withRgb(p, qRed(p) + ((r - qRed(p)) * w >> 8),
                       qGreen(p) + ((g - qGreen(p)) * w >> 8),
                       qBlue(p) + ((b - qBlue(p)) * w >> 8));
    });
}

QImage PixelFilters::pixelate(const QImage &image, int block, const Place *place,
                              OperationProgress *progress)
{
    const QImage source = straight(image);
    QImage result(source.size(), QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    // The block size is a divisor below, so 0 and negative values become 1.
    block = std::max(block, 1);
    const Where where(source, place);
    // Runs of columns and rows that fall into one block of the document.
    const auto runs = [block](const std::vector<int> &coordinates) {
        // Collects the index at which each run begins, plus the total count as the end of the last
        // one. Columns 0, 3, 6, 9, 12 with blocks of 5 fall into blocks 0, 0, 1, 1, 2 and give 0,
        // 2, 4, 5. Only neighbours are compared, so coordinates of one block must stand next to
        // each other.
        std::vector<int> starts;
        for (size_t i = 0; i < coordinates.size(); ++i)
            if (i == 0 || coordinates[i] / block != coordinates[i - 1] / block)
                starts.push_back(int(i));
        starts.push_back(int(coordinates.size()));
        return starts;
    };
    const std::vector<int> columnRuns = runs(where.columns);
    const std::vector<int> rowRuns = runs(where.rows);
    // The closing entry is not a run. With no rows at all it is the only entry, and the count is
    // 0.
    const int blockRows = int(rowRuns.size()) - 1;
    const RowWriter resultRows(result);
    // Bands of whole block rows, so that no block is shared between two threads.
    forBands(
        blockRows, qint64(source.width()) * source.height(), progress, [&](int top, int bottom) {
            // `top` and `bottom` count block rows here, not pixel rows.
            for (int r = top; r < bottom; ++r) {
                const int y0 = rowRuns[size_t(r)];
                const int y1 = rowRuns[size_t(r + 1)];
                for (size_t c = 0; c + 1 < columnRuns.size(); ++c) {
                    const int x0 = columnRuns[c];
                    const int x1 = columnRuns[c + 1];
                    qint64 sum[4] = {0, 0, 0, 0};
                    for (int y = y0; y < y1; ++y) {
                        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
                        for (int x = x0; x < x1; ++x) {
                            // Weighted by alpha, so that invisible colours do not bleed in.
                            const int a = qAlpha(in[x]);
                            sum[0] += qRed(in[x]) * a;
                            sum[1] += qGreen(in[x]) * a;
                            sum[2] += qBlue(in[x]) * a;
                            sum[3] += a;
                        }
                    }
                    // Colours are divided by the summed alpha, but alpha by the number of pixels.
                    // An opaque red of 200 beside a fully transparent pixel gives red 200 with
                    // alpha (255 + 1) / 2 = 128. A block without any alpha would divide by zero
                    // and becomes transparent black instead.
                    const qint64 count = qint64(x1 - x0) * (y1 - y0);
                    const QRgb average =
                        sum[3] == 0
                            ? qRgba(0, 0, 0, 0)
                            : qRgba(int(sum[0] / sum[3]), int(sum[1] / sum[3]),
                                    int(sum[2] / sum[3]), int((sum[3] + count / 2) / count));
                    for (int y = y0; y < y1; ++y) {
                        auto *out = resultRows.line(y);
                        std::fill(out + x0, out + x1, average);
                    }
                }
            }
        });
    return result;
}

QImage PixelFilters::vignette(const QImage &image, int radius, int strength, const Place *place,
                              OperationProgress *progress)
{
    const QImage source = straight(image);
    const Where where(source, place);
    // Built before the bands start and only read by them, so the threads can share it.
    const VignetteShape shape(where, radius, strength);
    QImage result(source.size(), QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    const RowWriter resultRows(result);
    forBands(source.height(), qint64(source.width()) * source.height(), progress,
             [&](int top, int bottom) {
                 for (int j = top; j < bottom; ++j) {
                     const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(j));
                     auto *out = resultRows.line(j);
                     for (int i = 0; i < source.width(); ++i) {
                         // The factor takes the sample's indices, not document coordinates:
                         // `shape` has already applied `where`. It is at most 256, so the products
                         // need no clamping.
                         const int f = shape.factor(i, j);
                         const QRgb p = in[i];
                         out[i] = qRgba(qRed(p) * f >> 8, qGreen(p) * f >> 8, qBlue(p) * f >> 8,
                                        qAlpha(p));
                     }
                 }
             });
    return result;
}

QImage PixelFilters::aged(const QImage &image, int sepia, int grain, bool vignette,
                          const Place *place, OperationProgress *progress)
{
    const QImage source = straight(image);
    const Where where(source, place);
    // A radius of 100 makes every factor 256, which leaves the colours unchanged, so the loop
    // needs no separate case for an image without darkened corners.
    const VignetteShape shape(where, vignette ? 45 : 100, vignette ? 55 : 0);
    const QRgb tone = qRgb(112, 66, 20);
    const int toneLuma = luma(tone);
    const int w = qBound(0, sepia, 100) * 256 / 100;
    const int grainAmount = qBound(0, grain, 100);
    QImage result(source.size(), QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    const RowWriter resultRows(result);
    forBands(source.height(), qint64(source.width()) * source.height(), progress,
             [&](int top, int bottom) {
                 for (int j = top; j < bottom; ++j) {
                     const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(j));
                     auto *out = resultRows.line(j);
                     const quint32 y = quint32(where.rows[size_t(j)]);
                     for (int i = 0; i < source.width(); ++i) {
                         const QRgb p = in[i];
                         // The same toning as in tint(), with a fixed colour of luminance 74. A
                         // grey of 128 has a shift of 54 and a target of 166, 120, 74.
                         const int shift = luma(p) - toneLuma;
                         int r = qRed(p) + ((clamp255(qRed(tone) + shift) - qRed(p)) * w >> 8);
                         int g =
                             qGreen(p) + ((clamp255(qGreen(tone) + shift) - qGreen(p)) * w >> 8);
                         int b = qBlue(p) + ((clamp255(qBlue(tone) + shift) - qBlue(p)) * w >> 8);
                         if (grainAmount > 0) {
                             // Two uniform bytes make a grain that is mostly small.
                             const quint32 h = hashed(quint32(where.columns[size_t(i)]), y);
                             // The sum of two bytes less 255 lies between -255 and 255. Bytes 200
                             // and 100 give 45, and at a grain of 50 that adds 45 * 50 / 160 = 14.
                             // The same amount goes to all three channels, so the grain changes
                             // brightness rather than hue.
                             const int noise = int(h & 0xff) + int((h >> 8) & 0xff) - 255;
                             const int add = noise * grainAmount / 160;
                             r += add;
                             g += add;
                             b += add;
                         }
                         const int f = shape.factor(i, j);
                         // Clamped before the factor is applied: a channel that the grain pushed
                         // above 255 would otherwise come out too bright in the darkened corners.
                         out[i] = withRgb(p, clamp255(r) * f >> 8, clamp255(g) * f >> 8,
                                          clamp255(b) * f >> 8);
                     }
                 }
             });
    return result;
}

QImage PixelFilters::cartoon(const QImage &image, int levels, int edgeStrength,
                             OperationProgress *progress)
{
    const QImage source = straight(image);
    QImage result(source.size(), QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    // At least two levels, because `levels` - 1 is a divisor in the table below.
    levels = qBound(2, levels, 64);
    // Rounds each value to the nearest level and spreads the levels over 0 to 255. With 4 levels,
    // 100 gives (300 + 127) / 255 = 1, which becomes 255 / 3 = 85.
    uchar posterized[256];
    for (int v = 0; v < 256; ++v)
        posterized[v] = uchar((v * (levels - 1) + 127) / 255 * 255 / (levels - 1));
    // A higher strength lowers the threshold: 100 gives 40 and 0 gives 440.
    const int threshold = 40 + (100 - qBound(0, edgeStrength, 100)) * 4;
    const int width = source.width();
    const int height = source.height();
    const RowWriter resultRows(result);
    forBands(height, qint64(width) * height, progress, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            const QRgb *rows[3];
            for (int k = 0; k < 3; ++k)
                rows[k] = reinterpret_cast<const QRgb *>(
                    source.constScanLine(clampIndex(y + k - 1, height)));
            auto *out = resultRows.line(y);
            for (int x = 0; x < width; ++x) {
                const int l = clampIndex(x - 1, width);
                const int r = clampIndex(x + 1, width);
                // Sobel on the luminance.
                const int gx = luma(rows[0][r]) + 2 * luma(rows[1][r]) + luma(rows[2][r]) -
                               luma(rows[0][l]) - 2 * luma(rows[1][l]) - luma(rows[2][l]);
                const int gy = luma(rows[2][l]) + 2 * luma(rows[2][x]) + luma(rows[2][r]) -
                               luma(rows[0][l]) - 2 * luma(rows[0][x]) - luma(rows[0][r]);
                const int edge = std::abs(gx) + std::abs(gy);
                // Lines fade in rather than switch on: `keep` falls from 256 at the threshold to
                // 0, black, once the edge exceeds it by 32.
                const int keep = 256 - qBound(0, (edge - threshold) * 8, 256);
                // The colours are smoothed over the neighbourhood first, so that noise does not
                // break the flat areas into specks.
                int r9 = 0, g9 = 0, b9 = 0;
                // `l` and `r` are clamped, so at a border the edge pixel is counted more than once
                // and the divisor stays 9.
                for (const QRgb *row : rows)
                    for (int i : {l, x, r}) {
                        r9 += qRed(row[i]);
                        g9 += qGreen(row[i]);
                        b9 += qBlue(row[i]);
                    }
                out[x] = qRgba(posterized[r9 / 9] * keep >> 8, posterized[g9 / 9] * keep >> 8,
                               posterized[b9 / 9] * keep >> 8, qAlpha(rows[1][x]));
            }
        }
    });
    return result;
}

// Builds the kernel and leaves the work to convolve(). Radius 1 gives 3 x 3 weights with 8 in the
// centre; the radius is held to 10, or 21 x 21, since the cost grows with its square.
QImage PixelFilters::edges(const QImage &image, int radius, OperationProgress *progress)
{
    const int order = 2 * qBound(1, radius, 10) + 1;
    std::vector<int> kernel(size_t(order * order), -1);
    kernel[kernel.size() / 2] = order * order - 1;
    return convolve(image, order, kernel, 1, 0, progress);
}

QImage PixelFilters::brightened(const QImage &image, int gain, OperationProgress *progress)
{
    return mapped(image, nullptr, progress, [gain](QRgb p, int, int) {
        return withRgb(p, qRed(p) * gain, qGreen(p) * gain, qBlue(p) * gain);
    });
}

QImage PixelFilters::bevel(const QImage &image, int width, bool raised, const Place *place,
                           OperationProgress *progress)
{
    // In a preview the distances are measured to the document's borders, not to those of the
    // sample.
    const QSize size = place ? place->size : image.size();
    return mapped(image, place, progress, [=](QRgb p, int x, int y) {
        const int left = x;
        const int topDistance = y;
        const int right = size.width() - 1 - x;
        const int bottomDistance = size.height() - 1 - y;
        const int nearest = std::min({left, topDistance, right, bottomDistance});
        if (nearest >= width)
            return p;
        // The corners are split on their diagonals; top and left share the light.
        const bool lightSide = nearest == topDistance || nearest == left;
        const bool light = lightSide == raised;
        if (light)
            return withRgb(p, qRed(p) + (255 - qRed(p)) * 2 / 5,
                           qGreen(p) + (255 - qGreen(p)) * 2 / 5,
                           qBlue(p) + (255 - qBlue(p)) * 2 / 5);
        return withRgb(p, qRed(p) * 3 / 5, qGreen(p) * 3 / 5, qBlue(p) * 3 / 5);
    });
}

QImage PixelFilters::plainFrame(const QImage &image, int width, const QColor &colour,
                                const Place *place, OperationProgress *progress)
{
    const QSize size = place ? place->size : image.size();
    // rgba() keeps the colour's own alpha, and the band replaces the pixels rather than being
    // composited over them.
    const QRgb paint = colour.rgba();
    return mapped(image, place, progress, [=](QRgb p, int x, int y) {
        const int nearest = std::min({x, y, size.width() - 1 - x, size.height() - 1 - y});
        return nearest < width ? paint : p;
    });
}

QImage PixelFilters::flatten(const QImage &image, const QColor &background,
                             OperationProgress *progress)
{
    if (!image.hasAlphaChannel())
        return image;
    const QImage source = straight(image);
    // Looks for the first pixel that is not opaque, since a format with an alpha channel may hold
    // none. The inner break leaves the row and the loop condition ends the scan.
    bool transparent = false;
    for (int y = 0; y < source.height() && !transparent; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            if (qAlpha(in[x]) != 255) {
                transparent = true;
                break;
            }
    }
    if (!transparent)
        return image;
    // rgb() drops the background's alpha; it counts as opaque.
    const QRgb bg = background.rgb();
    return mapped(source, nullptr, progress, [bg](QRgb p, int, int) {
        const int a = qAlpha(p);
        const auto over = [a](int front, int back) {
            // Adding 127 rounds to the nearest value: 200 at alpha 128 over 0 gives (25600 + 127)
            // / 255 = 100.
            return (front * a + back * (255 - a) + 127) / 255;
        };
        return qRgb(over(qRed(p), qRed(bg)), over(qGreen(p), qGreen(bg)),
                    over(qBlue(p), qBlue(bg)));
    });
}

QImage PixelFilters::convolve(const QImage &image, int order, const std::vector<int> &kernel,
                              double divisor, int offset, OperationProgress *progress)
{
    const QImage source = straight(image);
    // The kernel needs a centre and exactly `order` squared weights. Anything else yields an
    // unfiltered copy that shares no pixels with the input.
    if (order < 1 || order % 2 == 0 || int(kernel.size()) != order * order)
        return source.copy();
    QImage result(source.size(), QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    const double scale = 1.0 / (divisor == 0 ? 1.0 : divisor);
    const int reach = order / 2;
    const int width = source.width();
    const int height = source.height();
    const RowWriter resultRows(result);
    forBands(height, qint64(width) * height, progress, [&](int top, int bottom) {
        // Allocated once per band inside the worker, so that no two threads share these buffers.
        std::vector<const QRgb *> rows(static_cast<size_t>(order));
        std::vector<int> columns(static_cast<size_t>(order));
        for (int y = top; y < bottom; ++y) {
            for (int k = 0; k < order; ++k)
                rows[size_t(k)] = reinterpret_cast<const QRgb *>(
                    source.constScanLine(clampIndex(y + k - reach, height)));
            auto *out = resultRows.line(y);
            for (int x = 0; x < width; ++x) {
                // The clamped columns are worked out once per pixel and then used for each kernel
                // row.
                for (int k = 0; k < order; ++k)
                    columns[size_t(k)] = clampIndex(x + k - reach, width);
                int r = 0, g = 0, b = 0;
                for (int ky = 0; ky < order; ++ky) {
                    const QRgb *row = rows[size_t(ky)];
                    const int *weights = kernel.data() + ky * order;
                    for (int kx = 0; kx < order; ++kx) {
                        const int w = weights[kx];
                        if (w == 0)
                            continue;
                        const QRgb p = row[columns[size_t(kx)]];
                        r += w * qRed(p);
                        g += w * qGreen(p);
                        b += w * qBlue(p);
                    }
                }
                // The sums are scaled and rounded before the offset is added, so `offset` is in
                // final channel values and is not divided. Alpha is taken from the centre pixel.
                out[x] = withRgb(rows[size_t(reach)][x], int(std::lround(r * scale)) + offset,
                                 int(std::lround(g * scale)) + offset,
                                 int(std::lround(b * scale)) + offset);
            }
        }
    });
    return result;
}

QImage PixelFilters::texture(const QImage &image, Texture kind, int strength, const Place *place,
                             OperationProgress *progress)
{
    const QImage &tile = TextureTiles::tile(kind);
    const int s = qBound(0, strength, 100);
    const int tw = tile.width();
    const int th = tile.height();
    return mapped(image, place, progress, [&tile, s, tw, th](QRgb p, int x, int y) {
        // The tile holds one byte per pixel, with 128 leaving the image unchanged, and repeats
        // through the remainders. A byte of 148 adds 20 at a strength of 50 and 40 at 100.
        const int t = (tile.constScanLine(y % th)[x % tw] - 128) * s / 50;
        return withRgb(p, qRed(p) + t, qGreen(p) + t, qBlue(p) + t);
    });
}

QImage PixelFilters::blend(const QImage &before, const QImage &after, int percent,
                           OperationProgress *progress)
{
    // Images of different sizes cannot be paired pixel by pixel, so `before` is returned for them
    // too. Neither shortcut converts the format.
    if (percent <= 0 || before.size() != after.size())
        return before;
    if (percent >= 100)
        return after;
    const QImage from = straight(before);
    const QImage to = straight(after);
    QImage result(from.size(), QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    const int w = percent * 256 / 100;
    const RowWriter resultRows(result);
    forBands(
        from.height(), qint64(from.width()) * from.height(), progress, [&](int top, int bottom) {
            for (int y = top; y < bottom; ++y) {
                const auto *a = reinterpret_cast<const QRgb *>(from.constScanLine(y));
                const auto *b = reinterpret_cast<const QRgb *>(to.constScanLine(y));
                auto *out = resultRows.line(y);
                for (int x = 0; x < from.width(); ++x) {
                    // The shift rounds towards the lower value: from 10 to 9 at a weight of 128
                    // gives 9.
                    const auto mix = [w](int u, int v) { return u + ((v - u) * w >> 8); };
                    out[x] = qRgba(mix(qRed(a[x]), qRed(b[x])), mix(qGreen(a[x]), qGreen(b[x])),
                                   mix(qBlue(a[x]), qBlue(b[x])), mix(qAlpha(a[x]), qAlpha(b[x])));
                }
            }
        });
    return result;
}

// Coordinates outside the image are clamped to its edge. A 32-bit image is copied word by word in
// its own format, whatever the words mean; other depths go through pixel() and come out as ARGB32.
QImage PixelFilters::gathered(const QImage &image, const Place &place)
{
    // Only the gathered pixels are converted: the image may be a large document.
    const bool words = image.depth() == 32;
    QImage result(int(place.columns.size()), int(place.rows.size()),
                  words ? image.format() : QImage::Format_ARGB32);
    if (result.isNull() || image.isNull())
        return result;
    for (int j = 0; j < result.height(); ++j) {
        const int y = clampIndex(place.rows[size_t(j)], image.height());
        const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(j));
        for (int i = 0; i < result.width(); ++i) {
            const int x = clampIndex(place.columns[size_t(i)], image.width());
            out[i] = words ? in[x] : image.pixel(x, y);
        }
    }
    return result;
}
