/*
 * Changes alpha pixel by pixel in straight ARGB32, where colour does not depend on alpha, and
 * converts to the premultiplied format at the end. Clearing by colour tests every pixel alone,
 * while clearing the background searches inwards from the border. Flattening goes the other way
 * and gives an image without alpha.
 */
#include "ImageTransparency.h"

#include <QPainter>

#include <cstdlib>
#include <vector>

namespace {
constexpr QImage::Format documentFormat = QImage::Format_ARGB32_Premultiplied;

// Leaves alpha out; callers test it themselves where it matters.
bool within(QRgb pixel, QRgb colour, int tolerance)
{
    return std::abs(qRed(pixel) - qRed(colour)) <= tolerance &&
           std::abs(qGreen(pixel) - qGreen(colour)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance;
}
} // namespace

QImage ImageTransparency::colourMadeTransparent(const QImage &image, const QColor &colour,
                                                int tolerance)
{
    // Compared unpremultiplied, so a half-transparent pixel of the colour counts as the colour.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    // The alpha of `colour` is dropped here, so only its red, green and blue count.
    const QRgb target = colour.rgb();
    for (int y = 0; y < result.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if (qAlpha(line[x]) > 0 && within(line[x], target, tolerance))
                line[x] = 0;
    }
    return result.convertToFormat(documentFormat);
}

QImage ImageTransparency::backgroundMadeTransparent(const QImage &image, int tolerance)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    const int w = result.width();
    const int h = result.height();
    const QRgb background = result.pixel(0, 0);
    // A fully transparent pixel never matches, so the search does not pass through areas that are
    // already clear.
    const auto matches = [&](int x, int y) {
        const QRgb pixel = reinterpret_cast<const QRgb *>(result.constScanLine(y))[x];
        return qAlpha(pixel) > 0 && std::abs(qAlpha(pixel) - qAlpha(background)) <= tolerance &&
               within(pixel, background, tolerance);
    };
    std::vector<bool> seen(size_t(w) * size_t(h), false);
    std::vector<QPoint> pending;
    // Marks a pixel when it is queued, not when it is taken out, so each one enters the list at
    // most once. It does no bounds check: callers must pass coordinates inside the image.
    const auto visit = [&](int x, int y) {
        const size_t index = size_t(y) * size_t(w) + size_t(x);
        if (seen[index] || !matches(x, y))
            return;
        seen[index] = true;
        pending.emplace_back(x, y);
    };
    // Starts from matching pixels on all four sides, so background cut off from the top-left
    // corner is found too. Corners are visited twice, which `seen` makes harmless.
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    // Pixels are cleared only after the search, so each is compared in its original colour.
    std::vector<QPoint> cleared;
    // An explicit stack avoids deep recursion on large areas. Only the four direct neighbours are
    // followed, so regions touching at a corner stay separate.
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        cleared.push_back(p);
        if (p.x() > 0)
            visit(p.x() - 1, p.y());
        if (p.x() < w - 1)
            visit(p.x() + 1, p.y());
        if (p.y() > 0)
            visit(p.x(), p.y() - 1);
        if (p.y() < h - 1)
            visit(p.x(), p.y() + 1);
    }
    for (const QPoint &p : cleared)
        reinterpret_cast<QRgb *>(result.scanLine(p.y()))[p.x()] = 0;
    return result.convertToFormat(documentFormat);
}

QImage ImageTransparency::withMask(const QImage &image, const QImage &mask)
{
    // Straight alpha lets the alpha change without rescaling the colours.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull() || mask.isNull())
        return QImage();
    const QImage grey = mask.scaled(result.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull())
        return QImage();
    // The mask replaces the old alpha rather than multiplying it: a pixel of alpha 128 under white
    // becomes 255.
    for (int y = 0; y < result.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        const uchar *levels = grey.constScanLine(y);
        for (int x = 0; x < result.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), levels[x]);
    }
    return result.convertToFormat(documentFormat);
}

bool ImageTransparency::hasTransparency(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return false;
    // Brings every format with alpha, indexed ones included, to 32-bit words that can be read
    // directly.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(line[x]) < 255)
                return true;
    }
    return false;
}

QImage ImageTransparency::flattened(const QImage &image, const QColor &background)
{
    QImage result(image.size(), QImage::Format_RGB32);
    if (result.isNull())
        return result;
    // The background's own alpha is ignored; the image is then blended over the solid colour.
    result.fill(background.rgb());
    QPainter painter(&result);
    painter.drawImage(0, 0, image);
    painter.end();
    return result;
}
