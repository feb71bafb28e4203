#include "OverlayBuffer.h"

#include <QPainter>

QImage &OverlayBuffer::begin(const QSize &size)
{
    previous = covered;
    covered = QRegion();
    if (overlay.size() != size) {
        overlay = QImage(size, QImage::Format_ARGB32_Premultiplied);
        overlay.fill(Qt::transparent);
    } else if (!previous.isEmpty()) {
        QPainter painter(&overlay);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect &rect : previous)
            painter.fillRect(rect, Qt::transparent);
    }
    return overlay;
}

void OverlayBuffer::setCovered(const QRegion &area)
{
    covered = area & overlay.rect();
}

QRegion OverlayBuffer::changedRegion() const
{
    return previous | covered;
}

void OverlayBuffer::release()
{
    overlay = QImage();
}

void OverlayBuffer::reset()
{
    overlay = QImage();
    covered = QRegion();
    previous = QRegion();
}
