#pragma once

#include <QImage>

namespace Magick {
class Image;
}

// Hands pixels between QImage and Magick::Image. The pixels are copied directly in both
// directions: encoding a 12-megapixel photo as PNG and back costs seconds, copying it a fraction.
class MagickConverter
{
public:
    // A new library image with the same size, colours and alpha as `image`, or null for a null
    // image. The caller owns it. Throws Magick::Exception on a library error.
    Magick::Image *toMagickImage(const QImage &image) const;
    // The library image's pixels in QImage::Format_ARGB32 (straight alpha; opaque when the library
    // image has no alpha channel).
    QImage toQImage(Magick::Image *image) const;
};
