/*
 * Encodes a QImage in memory: its pixels are copied into a library image, which is given the
 * target format and written to a blob, and a std::exception on the way becomes an empty result.
 */
#include "MagickEncoder.h"

#include "MagickBridge.h"
#include "MagickConverter.h"

#include <Magick++.h>

#include <memory>

QByteArray MagickEncoder::encode(const QImage &image, Format format, QString *errorString)
{
    // The bridge initialises the library and its limits on first use.
    MagickBridge::instance();
    try {
        std::unique_ptr<Magick::Image> encoded(MagickConverter().toMagickImage(image));
        // A null image ends in the catch below like a library error, with "No image" as its
        // reason.
        if (!encoded)
            throw std::runtime_error("No image");
        if (format == Gif) {
            encoded->magick("GIF");
        } else {
            encoded->magick("TIFF");
            encoded->compressType(Magick::ZipCompression);
        }
        Magick::Blob blob;
        encoded->write(&blob);
        // Copies the bytes, because the blob releases its own on return.
        return QByteArray(static_cast<const char *>(blob.data()), int(blob.length()));
    } catch (const std::exception &error) {
        if (errorString)
            *errorString = QString::fromLocal8Bit(error.what());
    }
    return QByteArray();
}
