/*
 * Keeps two regions in step with one reusable image: begin() shifts covered into previous and
 * wipes just that area, the caller draws, and setCovered() records the new area for
 * changedRegion().
 */
#include "OverlayBuffer.h"

#include <QPainter>

#include <cstdlib>

QImage OverlayBuffer::zeroedImage(const QSize &size)
{
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    void *data = std::calloc(size_t(bytesPerLine) * size_t(size.height()), 1);
    if (!data)
        return QImage();
    // The image now owns the block: std::free runs when its last shared copy goes.
    return QImage(static_cast<uchar *>(data), size.width(), size.height(), int(bytesPerLine),
                  QImage::Format_ARGB32_Premultiplied, std::free, data);
}

QImage &OverlayBuffer::begin(const QSize &size)
{
    QPainter painter;
    begin(size, painter);
    return overlay;
}

void OverlayBuffer::begin(const QSize &size, QPainter &painter)
{
    previous = covered;
    covered = QRegion();
    const bool fresh = overlay.size() != size;
    if (fresh)
        overlay = zeroedImage(size);
    painter.begin(&overlay);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // A fresh image is zeroed already.
    if (!fresh) {
        for (const QRect &rect : qAsConst(previous))
            painter.fillRect(rect, Qt::transparent);
    }
}

void OverlayBuffer::setCovered(const QRegion &area)
{
    // Call this before release(): a null image has an empty rect, which would clip everything
    // away.
    covered = area & overlay.rect();
}

QRegion OverlayBuffer::changedRegion() const
{
    return previous | covered;
}

void OverlayBuffer::release()
{
    // The null size makes the next begin() allocate again, while covered survives to become
    // previous.
    overlay = QImage();
}

void OverlayBuffer::reset()
{
    overlay = QImage();
    covered = QRegion();
    previous = QRegion();
}
