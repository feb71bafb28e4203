/*
 * Scales an image either with Qt's own scaling or with a Lanczos filter split into two passes. The
 * filter first works out, for each axis, which source pixels make up each target pixel and with
 * what weights; it then applies the horizontal weights to every source row and the vertical
 * weights to the intermediate rows. The entry point checks for a cancel before and after the work,
 * whichever method runs, and a null image stands for an unusable size or a failed allocation.
 */
#include "ImageResize.h"

#include "OperationProgress.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr double lobes = 3.0;

double lanczos(double x)
{
    x = std::abs(x);
    // The formula would divide zero by zero here; its limit is 1.
    if (x < 1e-9)
        return 1.0;
    if (x >= lobes)
        return 0.0;
    const double px = M_PI * x;
    return lobes * std::sin(px) * std::sin(px / lobes) / (px * px);
}

// The weights of the source pixels that make each target pixel along one axis.
struct Contributions
{
    std::vector<int> first;
    std::vector<int> count;
    // One flat table with `span` slots per target pixel: those of pixel i begin at i * span, and
    // only the first count[i] of them are used.
    std::vector<float> weights;
    int span = 0;
};

Contributions contributions(int from, int to)
{
    Contributions result;
    const double scale = double(to) / from;
    // Shrinking widens the window so every source pixel counts, as an average would.
    const double support = scale < 1 ? lobes / scale : lobes;
    // Brings distances in source pixels back to the kernel's own scale. From 400 to 100 pixels the
    // scale is 0.25, the support 12 and the span 25, and a distance of 12 times 0.25 lands on the
    // kernel's end at 3.
    const double stretch = scale < 1 ? scale : 1.0;
    result.span = int(std::ceil(support)) * 2 + 1;
    result.first.resize(size_t(to));
    result.count.resize(size_t(to));
    result.weights.assign(size_t(to) * size_t(result.span), 0.0f);
    for (int i = 0; i < to; ++i) {
        // Measured between pixel centres, hence the halves: at scale 0.25, target pixel 0 is
        // centred at 2.0, midway between the centres of source pixels 1 and 2.
        const double centre = (i + 0.5) / scale;
        const int left = std::max(0, int(std::floor(centre - support)));
        const int right = std::min(from - 1, int(std::ceil(centre + support)));
        double sum = 0;
        std::vector<double> w;
        // The size test keeps the weights within their slots. The rounded window can hold one
        // pixel more than the span, but that pixel lies beyond the support and would weigh 0.
        for (int j = left; j <= right && int(w.size()) < result.span; ++j) {
            w.push_back(lanczos((j + 0.5 - centre) * stretch));
            sum += w.back();
        }
        result.first[size_t(i)] = left;
        result.count[size_t(i)] = int(w.size());
        // Normalised, so a flat colour stays exactly that colour.
        for (size_t k = 0; k < w.size(); ++k)
            result.weights[size_t(i) * size_t(result.span) + k] = float(sum != 0 ? w[k] / sum : 0);
    }
    return result;
}

QImage lanczosResized(const QImage &image, const QSize &size, OperationProgress *progress)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int sw = source.width();
    const int sh = source.height();
    const int tw = size.width();
    const int th = size.height();
    const Contributions across = contributions(sw, tw);
    const Contributions down = contributions(sh, th);

    // Rows first, into floats, then columns; each pass is a sum of weighted pixels.
    std::vector<float> middle(size_t(tw) * size_t(sh) * 4);
    // Source rows and target rows count together as the total, so progress runs on through both
    // passes. A cancel is looked for once in 64 rows.
    for (int y = 0; y < sh; ++y) {
        if (progress && y % 64 == 0) {
            progress->checkCancelled();
            progress->report(y, qint64(sh) + th);
        }
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        // Kept as unrounded, unclamped floats, so overshoot and fractions from the first pass
        // still take part in the second.
        float *out = middle.data() + size_t(y) * size_t(tw) * 4;
        for (int x = 0; x < tw; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            const float *w = across.weights.data() + size_t(x) * size_t(across.span);
            const QRgb *in = line + across.first[size_t(x)];
            for (int k = 0; k < across.count[size_t(x)]; ++k) {
                a += w[k] * qAlpha(in[k]);
                r += w[k] * qRed(in[k]);
                g += w[k] * qGreen(in[k]);
                b += w[k] * qBlue(in[k]);
            }
            out[4 * x] = a;
            out[4 * x + 1] = r;
            out[4 * x + 2] = g;
            out[4 * x + 3] = b;
        }
    }
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    for (int y = 0; y < th; ++y) {
        if (progress && y % 64 == 0) {
            progress->checkCancelled();
            progress->report(qint64(sh) + y, qint64(sh) + th);
        }
        QRgb *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        const float *w = down.weights.data() + size_t(y) * size_t(down.span);
        const int first = down.first[size_t(y)];
        for (int x = 0; x < tw; ++x) {
            float c[4] = {0, 0, 0, 0};
            for (int k = 0; k < down.count[size_t(y)]; ++k) {
                // `first + k` picks the intermediate row, which already has the target's width;
                // only the height is still the source's.
                const float *in = middle.data() + (size_t(first + k) * size_t(tw) + size_t(x)) * 4;
                for (int n = 0; n < 4; ++n)
                    c[n] += w[k] * in[n];
            }
            // The lobes overshoot at edges; premultiplied colour cannot exceed its alpha.
            const int a = qBound(0, int(std::lround(c[0])), 255);
            const auto channel = [a](float v) { return qBound(0, int(std::lround(v)), a); };
            out[x] = qRgba(channel(c[1]), channel(c[2]), channel(c[3]), a);
        }
    }
    return result;
}
} // namespace

ImageResize::Resampling ImageResize::defaultResampling(const QSize &size)
{
    // Both sides must be within the limit: 256 by 257 already gets Lanczos.
    return size.width() <= pixelArtSide && size.height() <= pixelArtSide ? NearestNeighbour
                                                                         : Lanczos;
}

QImage ImageResize::resized(const QImage &image, const QSize &size, OperationProgress *progress,
                            Resampling resampling)
{
    if (progress) {
        progress->checkCancelled();
        progress->report(0, 0);
    }
    if (size.width() < 1 || size.height() < 1 || image.isNull())
        return QImage();
    QImage result;
    if (resampling == Lanczos)
        result = lanczosResized(image, size, progress);
    else
        result = image.scaled(size, Qt::IgnoreAspectRatio,
                              resampling == Bilinear ? Qt::SmoothTransformation
                                                     : Qt::FastTransformation);
    // A cancel that arrives during Qt's scaling is noticed only here, and the finished image is
    // then dropped.
    if (progress) {
        progress->checkCancelled();
        progress->report(1, 1);
    }
    return result;
}
