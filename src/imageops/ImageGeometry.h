#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

// Operations that move an image's pixels to a canvas of another size: canvas size, offset, skew,
// automatic crop, frames and shadows. Each takes the image and its parameters and returns the new
// image in the document format (ARGB32, premultiplied); a null image when it could not allocate
// one. Pure and safe on any thread.
class ImageGeometry
{
public:
    // Where the old image sits on a new canvas, as the 3 x 3 grid of the Canvas Size dialog
    // names it: column and row each 0 (left, top), 1 (centre) or 2 (right, bottom).
    struct Anchor
    {
        int column = 1;
        int row = 1;
    };

    // The image on a canvas of `size`, placed by `anchor`; the new area is `fill` (transparent by
    // default). A smaller canvas crops. A centred image that does not divide evenly lies a pixel
    // nearer the top left.
    static QImage canvasSized(const QImage &image, const QSize &size, Anchor anchor,
                              const QColor &fill = Qt::transparent);
    // Where canvasSized() puts the old image's top-left corner.
    static QPoint anchoredOffset(const QSize &from, const QSize &to, Anchor anchor);

    // Shifted by (dx, dy); with `wrap`, what leaves one side comes in at the other (for tiles),
    // otherwise the uncovered area is transparent.
    static QImage offset(const QImage &image, int dx, int dy, bool wrap);

    // Sheared by `horizontalDegrees` (rows slide sideways, the lower ones further right) and
    // `verticalDegrees` (columns slide down, those further right lower), each -60 to 60. The
    // canvas grows to hold the whole result; the new area is transparent.
    static QImage skewed(const QImage &image, double horizontalDegrees, double verticalDegrees);
    static QSize skewedSize(const QSize &size, double horizontalDegrees, double verticalDegrees);

    // The part left once the uniform border is taken away: the rows and columns at the edges
    // whose every pixel is within `tolerance` (per channel) of the top-left corner's colour. The
    // whole image when it has no such border, and also when it is uniform all over, where
    // nothing would be left.
    static QRect automaticCropRect(const QImage &image, int tolerance = 8);

    // Scaled to fit inside `box`, keeping the aspect ratio: the size it would get.
    static QSize fittedSize(const QSize &size, const QSize &box);

    // A border of `width` pixels of `colour` all around.
    static QImage framed(const QImage &image, int width, const QColor &colour);

    // The image over a soft shadow of its opaque pixels: the shadow lies `offset` away, blurred by
    // `blurRadius`, in `colour` at `opacity` (0 to 1). The canvas grows to hold image and shadow;
    // the new area is transparent. `imagePosition`, if given, receives where the image now lies.
    static QImage dropShadowed(const QImage &image, const QPoint &offset, int blurRadius,
                               const QColor &colour, double opacity,
                               QPoint *imagePosition = nullptr);
    static QRect dropShadowBounds(const QSize &size, const QPoint &offset, int blurRadius);
};
