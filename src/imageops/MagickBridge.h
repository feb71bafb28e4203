#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPolygon>

#include <memory>

class MagickConverter;

// The image operations. Each takes an image and returns a new one (or an outline); none keeps an
// image between calls. The filters and transforms run in GraphicsMagick and throw the library's
// exception (a std::exception) when it fails; callers catch it and leave the document alone.
class MagickBridge
{
public:
    // Created, and the library initialised, on the first call; never destroyed.
    static MagickBridge *instance();

    QImage soften(const QImage &image) const;
    QImage blur(const QImage &image) const;
    QImage sharpen(const QImage &image) const;
    QImage reinforce(const QImage &image) const;
    QImage oilPaint(const QImage &image) const;
    QImage charcoalDrawing(const QImage &image) const;
    QImage solarize(const QImage &image) const;
    QImage swirl(const QImage &image) const;
    QImage wave(const QImage &image) const;
    QImage implode(const QImage &image) const;
    // The only result in the document format, QImage::Format_ARGB32_Premultiplied.
    QImage grayScale(const QImage &image) const;
    QImage flipHorizontal(const QImage &image) const;
    QImage flipVertical(const QImage &image) const;
    QImage rotateClockwise(const QImage &image) const;
    QImage rotateCounterClockwise(const QImage &image) const;

    // A copy of `image` with the 4-connected area of the colour at `point` painted with the opaque
    // `color`. A point outside the image changes nothing.
    QImage floodFill(const QImage &image, const QPoint &point, const QColor &color) const;
    // The outline of the area of colours within `tolerance` (8-bit levels) of the colour at
    // `point`, and with `matchAll` also of the other areas of exactly that colour: each row's
    // leftmost selected pixel top to bottom, then each row's rightmost bottom to top. Empty for a
    // point outside the image.
    QPolygon selectColorRegion(const QImage &image, const QPoint &point, int tolerance,
                               bool matchAll) const;

private:
    MagickBridge();
    ~MagickBridge();

    template <typename Operation>
    QImage transformed(const QImage &image, Operation operation) const;

    std::unique_ptr<MagickConverter> converter;
};
