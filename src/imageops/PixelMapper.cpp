/*
 * Applies channel tables to pixels and manages the reuse of result buffers. A Recycling object
 * names a buffer for its thread, newResult() takes it if it fits, and keep() puts a finished
 * result back.
 */
#include "PixelMapper.h"

#include "LargeImage.h"

namespace {
thread_local QImage *recycled = nullptr;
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

QImage PixelMapper::workable(const QImage &image, QImage::Format otherwise)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return image.convertToFormat(otherwise);
    }
}

// The pointer is per thread and not owned. Nested scopes restore the outer buffer, so they must
// end in reverse order.
PixelMapper::Recycling::Recycling(QImage *buffer) : previous(recycled)
{
    recycled = buffer;
}

PixelMapper::Recycling::~Recycling()
{
    recycled = previous;
}

QImage PixelMapper::newResult(const QImage &source)
{
    // A buffer still shared with an earlier result is left alone. A reused one still holds old
    // pixels.
    if (recycled && recycled->isDetached() && recycled->size() == source.size() &&
        recycled->format() == source.format())
        return std::move(*recycled);
    return LargeImage::allocate(source.size(), source.format());
}

void PixelMapper::keep(const QImage &result)
{
    if (recycled)
        *recycled = result;
}
