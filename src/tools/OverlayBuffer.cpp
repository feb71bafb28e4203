#include "OverlayBuffer.h"

#include <QPainter>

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
    if (fresh) {
        overlay = QImage(size, QImage::Format_ARGB32_Premultiplied);
        overlay.fill(Qt::transparent);
    }
    painter.begin(&overlay);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (!fresh) {
        for (const QRect &rect : qAsConst(previous))
            painter.fillRect(rect, Qt::transparent);
    }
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
