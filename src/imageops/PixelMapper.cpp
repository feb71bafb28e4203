#include "PixelMapper.h"

namespace {
// Up to about the size of a view; a whole photo is faulted in by its bands.
constexpr qsizetype prefaultBytes = 16 << 20;
} // namespace

QImage PixelMapper::apply(const QImage &image, const ChannelTables &tables,
                          OperationProgress *progress)
{
    const ChannelTables::Table &red = tables.red;
    const ChannelTables::Table &green = tables.green;
    const ChannelTables::Table &blue = tables.blue;
    return map(
        image,
        [&](QRgb pixel) {
            return qRgb(red[qRed(pixel)], green[qGreen(pixel)], blue[qBlue(pixel)]);
        },
        progress);
}

QImage PixelMapper::workable(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
}

void PixelMapper::prefault(QImage &image)
{
    const qsizetype bytes = image.sizeInBytes();
    if (bytes > prefaultBytes)
        return;
    uchar *const bits = image.bits();
    for (qsizetype at = 0; at < bytes; at += 4096)
        bits[at] = 0;
}
