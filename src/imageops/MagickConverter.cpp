#include "MagickConverter.h"

#include <Magick++.h>

#include <memory>

namespace {
// QImage::Format_ARGB32 keeps each pixel as one native-endian 32-bit word 0xAARRGGBB.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
const char *const pixelMap = "BGRA";
#else
const char *const pixelMap = "ARGB";
#endif
} // namespace

Magick::Image *MagickConverter::toMagickImage(const QImage &image) const
{
    if (image.isNull())
        return nullptr;
    QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    // The library reads tightly packed rows; an image built over foreign memory may have padding.
    if (straight.bytesPerLine() != straight.width() * 4)
        straight = straight.copy();
    auto result = std::make_unique<Magick::Image>();
    // Warnings are no reason to abandon an operation; only errors are thrown.
    result->quiet(true);
    result->read(straight.width(), straight.height(), pixelMap, Magick::CharPixel,
                 straight.constBits());
    return result.release();
}

QImage MagickConverter::toQImage(Magick::Image *image) const
{
    if (!image)
        return QImage();
    QImage result(int(image->columns()), int(image->rows()), QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    image->write(0, 0, image->columns(), image->rows(), pixelMap, Magick::CharPixel, result.bits());
    return result;
}
