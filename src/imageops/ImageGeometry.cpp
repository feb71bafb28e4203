/*
 * Moves and combines pixels on fresh premultiplied canvases. Most operations convert the input,
 * allocate a filled canvas, then copy rows byte for byte; skewing and the final step of a shadow
 * go through QPainter instead, because they need filtering or blending. Size and position come
 * from small geometry functions that the drawing functions call themselves, so a size computed
 * beforehand matches the image made later. Nothing is kept between calls.
 */
#include "ImageGeometry.h"

#include <QPainter>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
constexpr QImage::Format documentFormat = QImage::Format_ARGB32_Premultiplied;

// An image already in the format is returned as a shared copy without touching its pixels. The row
// copying and the QRgb scan-line readers below depend on the four bytes per pixel this guarantees.
QImage inDocumentFormat(const QImage &image)
{
    return image.format() == documentFormat ? image : image.convertToFormat(documentFormat);
}

QImage filledCanvas(const QSize &size, const QColor &fill)
{
    // QImage leaves new memory uninitialised, so the fill is required even for a transparent
    // canvas. An empty size or a failed allocation gives a null canvas, which callers test before
    // writing.
    QImage canvas(size, documentFormat);
    if (!canvas.isNull())
        canvas.fill(fill.isValid() ? fill : QColor(Qt::transparent));
    return canvas;
}

// Copies `source` onto `target` with its top-left corner at `at`, pixel for pixel: no blending,
// so transparent pixels stay exactly what they were.
void copyPixels(QImage &target, const QImage &source, const QPoint &at)
{
    // Clipping here lets callers pass any offset, also a negative one. A source 10 wide placed at
    // x = -3 on a target 6 wide gives columns 0 to 5, read from source column 3 onwards.
    const QRect area = QRect(at, source.size()).intersected(target.rect());
    if (area.isEmpty())
        return;
    const size_t bytes = size_t(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar *from = source.constScanLine(y - at.y()) + size_t(area.left() - at.x()) * 4;
        std::memcpy(target.scanLine(y) + size_t(area.left()) * 4, from, bytes);
    }
}

// Division that rounds down, also for negative numbers, so a centred image moves the same way
// whether the canvas grows or shrinks.
int floorHalf(int value)
{
    // Plain integer division would round -3 / 2 towards zero, to -1. Here 3 gives 1 and -3 gives
    // -(4 / 2) = -2.
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

int positiveModulo(int value, int modulus)
{
    // The remainder in C++ takes the sign of the dividend: -3 % 10 is -3, which becomes 7. The
    // modulus must be positive.
    const int rest = value % modulus;
    return rest < 0 ? rest + modulus : rest;
}

QTransform skewTransform(double horizontalDegrees, double verticalDegrees)
{
    // The tangent grows without limit towards 90 degrees, so the angles are held to 60, where a
    // row moves about 1.73 pixels for each row further down.
    const double h = std::tan(qDegreesToRadians(qBound(-60.0, horizontalDegrees, 60.0)));
    const double v = std::tan(qDegreesToRadians(qBound(-60.0, verticalDegrees, 60.0)));
    // Maps x to x + h * y and y to y + v * x.
    return QTransform(1, v, h, 1, 0, 0);
}

// Three passes of a box blur come close to a Gaussian; each pass reaches `radius` pixels.
int blurPassRadius(int blurRadius)
{
    // Rounded up, so three passes reach at least the radius asked for: 10 gives 4 per pass and 12
    // in all.
    return blurRadius <= 0 ? 0 : (blurRadius + 2) / 3;
}

void boxBlurRows(std::vector<float> &plane, int width, int height, int radius)
{
    // Entry i holds the sum of the first i pixels, hence one entry more than the width. The sums
    // are complete before the line is overwritten, so the blur can work in place.
    std::vector<float> row(size_t(width) + 1);
    // The divisor is the full window even at the edges, so whatever lies outside counts as zero.
    // With radius 1, the first pixel is the sum of two values divided by 3.
    const float scale = 1.0f / float(2 * radius + 1);
    for (int y = 0; y < height; ++y) {
        float *line = plane.data() + size_t(y) * size_t(width);
        // Running prefix sums make each pass linear in the width, whatever the radius.
        row[0] = 0;
        for (int x = 0; x < width; ++x)
            row[size_t(x) + 1] = row[size_t(x)] + line[x];
        for (int x = 0; x < width; ++x) {
            const int left = std::max(0, x - radius);
            const int right = std::min(width, x + radius + 1);
            line[x] = (row[size_t(right)] - row[size_t(left)]) * scale;
        }
    }
}

// The result has rows of `height` values and `width` rows, so callers swap the two dimensions for
// whatever follows. This lets boxBlurRows() blur columns as well.
void transpose(const std::vector<float> &from, std::vector<float> &to, int width, int height)
{
    to.resize(from.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            to[size_t(x) * size_t(height) + size_t(y)] =
                from[size_t(y) * size_t(width) + size_t(x)];
}
} // namespace

QPoint ImageGeometry::anchoredOffset(const QSize &from, const QSize &to, Anchor anchor)
{
    // Going from 10 to 15 pixels gives 0, 2 or 5 for the three positions; from 15 to 10 it gives
    // 0, -3 or -5, and the negative offset crops. Positions outside 0 to 2 count as the nearest
    // edge.
    const auto place = [](int part, int whole, int position) {
        if (position <= 0)
            return 0;
        if (position >= 2)
            return whole - part;
        return floorHalf(whole - part);
    };
    return {place(from.width(), to.width(), anchor.column),
            place(from.height(), to.height(), anchor.row)};
}

QImage ImageGeometry::canvasSized(const QImage &image, const QSize &size, Anchor anchor,
                                  const QColor &fill)
{
    if (size.width() < 1 || size.height() < 1)
        return QImage();
    QImage result = filledCanvas(size, fill);
    if (result.isNull())
        return result;
    copyPixels(result, inDocumentFormat(image), anchoredOffset(image.size(), size, anchor));
    return result;
}

QImage ImageGeometry::offset(const QImage &image, int dx, int dy, bool wrap)
{
    const QImage source = inDocumentFormat(image);
    QImage result = filledCanvas(source.size(), Qt::transparent);
    if (result.isNull() || source.isNull())
        return result;
    const int w = source.width();
    const int h = source.height();
    if (!wrap) {
        copyPixels(result, source, QPoint(dx, dy));
        return result;
    }
    // Both shifts are now within one image size, which is what makes four copies enough. The null
    // test above keeps the modulus from being zero.
    const int x = positiveModulo(dx, w);
    const int y = positiveModulo(dy, h);
    // Each copy is clipped to the canvas and together they cover it once. With a width of 10 and
    // dx = -3, x is 7: the copy at 7 fills columns 7 to 9 and the one at -3 fills columns 0 to 6.
    for (const QPoint &at :
         {QPoint(x, y), QPoint(x - w, y), QPoint(x, y - h), QPoint(x - w, y - h)})
        copyPixels(result, source, at);
    return result;
}

QSize ImageGeometry::skewedSize(const QSize &size, double horizontalDegrees, double verticalDegrees)
{
    // An image of 100 by 50 sheared 45 degrees horizontally needs 100 + 50 = 150 columns and still
    // 50 rows.
    const QRectF bounds = skewTransform(horizontalDegrees, verticalDegrees)
                              .mapRect(QRectF(QPointF(0, 0), QSizeF(size)));
    // A hair of rounding error must not add a column of nothing.
    return {int(std::ceil(bounds.width() - 1e-6)), int(std::ceil(bounds.height() - 1e-6))};
}

QImage ImageGeometry::skewed(const QImage &image, double horizontalDegrees, double verticalDegrees)
{
    const QImage source = inDocumentFormat(image);
    if (qFuzzyIsNull(horizontalDegrees) && qFuzzyIsNull(verticalDegrees))
        return source.copy();
    const QTransform shear = skewTransform(horizontalDegrees, verticalDegrees);
    const QRectF bounds = shear.mapRect(QRectF(source.rect()));
    QImage result = filledCanvas(skewedSize(source.size(), horizontalDegrees, verticalDegrees),
                                 Qt::transparent);
    if (result.isNull())
        return result;
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // The left factor applies first, so the image is sheared and then moved until its bounds start
    // at the origin. A negative angle would otherwise push part of it to negative coordinates: 50
    // rows at -45 degrees reach x = -50.
    painter.setTransform(shear * QTransform::fromTranslate(-bounds.left(), -bounds.top()));
    painter.drawImage(0, 0, source);
    return result;
}

QRect ImageGeometry::automaticCropRect(const QImage &image, int tolerance)
{
    const QImage source = inDocumentFormat(image);
    const QRect whole = source.rect();
    if (source.isNull())
        return whole;
    const QRgb corner = source.pixel(0, 0);
    const auto near = [corner, tolerance](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(corner)) <= tolerance &&
               std::abs(qGreen(pixel) - qGreen(corner)) <= tolerance &&
               std::abs(qBlue(pixel) - qBlue(corner)) <= tolerance &&
               std::abs(qAlpha(pixel) - qAlpha(corner)) <= tolerance;
    };
    const auto rowUniform = [&](int y, int left, int right) {
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = left; x <= right; ++x)
            if (!near(line[x]))
                return false;
        return true;
    };
    const auto columnUniform = [&](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            if (!near(reinterpret_cast<const QRgb *>(source.constScanLine(y))[x]))
                return false;
        return true;
    };
    int top = 0;
    int bottom = source.height() - 1;
    while (top <= bottom && rowUniform(top, 0, source.width() - 1))
        ++top;
    // Every row matched the corner, so the image is uniform. The loops below rely on this exit.
    if (top > bottom)
        return whole;
    // Needs no bound: row `top` is known to hold a differing pixel and stops the loop at the
    // latest.
    while (rowUniform(bottom, 0, source.width() - 1))
        --bottom;
    int left = 0;
    int right = source.width() - 1;
    // The differing pixel in row `top` also stops both column loops. Columns are tested only
    // between the remaining rows, since the rest is already cut away.
    while (columnUniform(left, top, bottom))
        ++left;
    while (columnUniform(right, top, bottom))
        --right;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QSize ImageGeometry::fittedSize(const QSize &size, const QSize &box)
{
    if (size.isEmpty() || box.isEmpty())
        return QSize();
    // Integer scaling can bring the short side of a long image to zero: 1000 by 1 in a box of 100
    // by 100 gives 100 by 0, which the next line raises to 100 by 1.
    QSize fitted = size.scaled(box, Qt::KeepAspectRatio);
    return fitted.expandedTo(QSize(1, 1));
}

QImage ImageGeometry::framed(const QImage &image, int width, const QColor &colour)
{
    width = std::max(0, width);
    // The colour fills the whole canvas, but copyPixels() then replaces it under the image, so
    // transparent parts of the image stay transparent.
    QImage result = filledCanvas(image.size() + QSize(2 * width, 2 * width), colour);
    if (!result.isNull())
        copyPixels(result, inDocumentFormat(image), QPoint(width, width));
    return result;
}

QRect ImageGeometry::dropShadowBounds(const QSize &size, const QPoint &offset, int blurRadius)
{
    // Three passes of the blur spread the shadow this far. With a blur radius of 10 and an offset
    // of (5, 5), a 100 by 100 image gets a shadow from -7 up to 117, so the canvas is 124 pixels a
    // side and the image lies at (7, 7).
    const int reach = 3 * blurPassRadius(blurRadius);
    const QRect imageRect(QPoint(0, 0), size);
    return imageRect.united(imageRect.translated(offset).adjusted(-reach, -reach, reach, reach));
}

QImage ImageGeometry::dropShadowed(const QImage &image, const QPoint &offset, int blurRadius,
                                   const QColor &colour, double opacity, QPoint *imagePosition)
{
    const QImage source = inDocumentFormat(image);
    const QRect bounds = dropShadowBounds(source.size(), offset, blurRadius);
    QImage result = filledCanvas(bounds.size(), Qt::transparent);
    if (result.isNull())
        return result;
    const int width = bounds.width();
    const int height = bounds.height();
    // The bounds include the image at the origin, so their top-left corner is never positive and
    // this position never negative.
    const QPoint imageAt = -bounds.topLeft();
    const QPoint shadowAt = imageAt + offset;

    std::vector<float> alpha(size_t(width) * size_t(height), 0.0f);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        // Needs no clipping, because the bounds hold the shifted shadow together with its blur
        // margin.
        float *target = alpha.data() + size_t(y + shadowAt.y()) * size_t(width) + shadowAt.x();
        for (int x = 0; x < source.width(); ++x)
            target[x] = float(qAlpha(line[x]));
    }
    const int radius = blurPassRadius(blurRadius);
    if (radius > 0) {
        std::vector<float> turned;
        // A box blur separates into rows and columns, so the plane is blurred along rows, turned,
        // blurred again with width and height swapped, and turned back.
        for (int pass = 0; pass < 3; ++pass)
            boxBlurRows(alpha, width, height, radius);
        transpose(alpha, turned, width, height);
        for (int pass = 0; pass < 3; ++pass)
            boxBlurRows(turned, height, width, radius);
        transpose(turned, alpha, height, width);
    }

    // The colour's own alpha and the opacity multiply: an opaque colour at 0.5 turns a full shade
    // of 255 into 127.5, rounded to 128.
    const double strength = qBound(0.0, opacity, 1.0) * colour.alphaF();
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        const float *shade = alpha.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            const int a = qBound(0, int(std::lround(shade[x] * strength)), 255);
            if (a > 0)
                line[x] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), a));
        }
    }
    QPainter painter(&result);
    // Blended rather than copied, so the shadow shows through partly transparent pixels of the
    // image.
    painter.drawImage(imageAt, source);
    painter.end();
    if (imagePosition)
        *imagePosition = imageAt;
    return result;
}
