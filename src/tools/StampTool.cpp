#include "StampTool.h"

#include <QKeyEvent>
#include <QPixmap>
#include <QtMath>
#include <cstdlib>

struct StampToolPrivate
{
    QPoint lastPoint;
    int radius = 32;
    int pressure = 10;
    int step = 1;
    bool fixed = false;
    bool precise = false;
    bool diffuse = false;
    bool ctrlHeld = false;
    // An x of -1: the next press derives the source from the kept offset.
    QPoint source;
    QPoint offset;
    float opacity = 1.0f;
    QImage snapshot;
    // Set from an ordinary press until the release: only then is there a snapshot of this
    // stroke's document to copy from.
    bool stamping = false;
    // The current press is a Ctrl+click that picks the source.
    bool pickingSource = false;

    // The marker overlay, kept during a stroke so that a move only clears the last marker.
    QImage overlay;
    QRect overlayDirty;
};

namespace {

QPen markerPen(const QColor &color)
{
    return QPen(color, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

StampTool::StampTool(QObject *parent) : Tool(parent), d(new StampToolPrivate) {}

StampTool::~StampTool()
{
    delete d;
}

QCursor StampTool::brushCursor(int radius, float scale)
{
    const int side = qMax(5, int(float(radius) * scale));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(markerPen(Qt::gray));
    painter.drawEllipse(pixmap.rect());
    painter.end();
    return QCursor(pixmap);
}

QCursor StampTool::cursor()
{
    return brushCursor(d->radius, scale);
}

void StampTool::keyPress(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Control)
        return;
    d->ctrlHeld = true;
    emit cursorChanged(QCursor(Qt::ArrowCursor));
}

void StampTool::keyRelease(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Control)
        return;
    d->ctrlHeld = false;
    emit cursorChanged(cursor());
}

void StampTool::mousePress(const QPoint &point, Qt::MouseButton)
{
    d->lastPoint = point;
    d->opacity = float(d->pressure) / 10.0f;
    d->stamping = false;
    d->pickingSource = d->ctrlHeld;
    if (d->ctrlHeld) {
        d->source = point;
        return;
    }
    if (d->source.x() >= 0 || d->fixed)
        d->offset = point - d->source;
    else
        d->source = point - d->offset; // aligned: a new stroke keeps the last stroke's offset

    QImage *document = image();
    if (!document)
        return;
    d->snapshot = *document; // shares the pixels until the stroke paints
    d->stamping = true;
    mouseMove(point); // a click stamps once
}

void StampTool::mouseMove(const QPoint &point)
{
    // With Ctrl held the user is choosing the source, not painting.
    QImage *document = image();
    if (!document || !d->stamping || d->ctrlHeld)
        return;

    if (d->fixed) {
        const float dx = float(d->lastPoint.x() - point.x());
        const float dy = float(d->lastPoint.y() - point.y());
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance != 0.0f && distance < float(d->step))
            return;
        d->lastPoint = point;
    }

    const QPoint centre = d->fixed ? d->source : point - d->offset;
    const int radius = d->radius;
    const int h = radius / 2;
    const int rimSquared = radius * radius / 4;
    const int innerSquared = radius * radius / 16;
    const QRect sourceRect = d->snapshot.rect();

    // The brush lands on `radius` pixels square around the point.
    markChanged(h > 0 ? QRect(point - QPoint(h, h), QSize(radius, radius)).adjusted(-1, -1, 1, 1)
                      : QRect());
    if (h > 0) {
        QImage brush(radius, radius, QImage::Format_ARGB32_Premultiplied);
        brush.fill(Qt::transparent);
        QPainter painter(&brush);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen = markerPen(Qt::black);
        for (int i = -h; i < h; ++i) {
            for (int j = -h; j < h; ++j) {
                if (d->diffuse && float(std::rand()) / float(RAND_MAX) > 0.5f)
                    continue;
                const QPoint from(centre.x() + i, centre.y() + j);
                if (!sourceRect.contains(from))
                    continue;
                const int q = i * i + j * j;
                if (q > rimSquared)
                    continue;
                pen.setColor(QColor(d->snapshot.pixel(from) | 0xff000000));
                painter.setPen(pen);
                if (!d->precise)
                    painter.setOpacity(
                        q <= innerSquared ? 1.0 : (1.0f - float(q) / float(rimSquared)) / 10.0f);
                painter.drawPoint(h + i, h + j);
            }
        }
        painter.end();

        QPainter documentPainter(paintDevice);
        documentPainter.setRenderHint(QPainter::Antialiasing);
        documentPainter.setOpacity(d->opacity);
        documentPainter.drawImage(point - QPoint(h, h), brush);
    }

    // The source marker: a small dashed circle where the copied pixels come from.
    if (d->overlay.size() != document->size()) {
        d->overlay = QImage(document->size(), QImage::Format_ARGB32_Premultiplied);
        d->overlay.fill(Qt::transparent);
        d->overlayDirty = QRect();
    }
    const QPoint marker = point - d->offset;
    QPainter overlayPainter(&d->overlay);
    overlayPainter.setCompositionMode(QPainter::CompositionMode_Source);
    if (!d->overlayDirty.isEmpty())
        overlayPainter.fillRect(d->overlayDirty, Qt::transparent);
    overlayPainter.setPen(markerPen(Qt::gray));
    overlayPainter.drawEllipse(marker, 5, 5);
    overlayPainter.end();
    const QRect previousMarker = d->overlayDirty;
    d->overlayDirty = QRect(marker - QPoint(7, 7), QSize(15, 15));

    emit painted(paintDevice);
    markChanged(previousMarker);
    markChanged(d->overlayDirty);
    emit overlaid(paintDevice, d->overlay, QPainter::CompositionMode_SourceOver);
}

void StampTool::mouseRelease(const QPoint &)
{
    // After a stroke the next one keeps its offset (aligned mode). The source just picked by a
    // Ctrl+click is kept even when Ctrl was let go before the button.
    if (!d->ctrlHeld && !d->fixed && !d->pickingSource)
        d->source.setX(-1);
    d->pickingSource = false;
    d->stamping = false;
    d->overlay = QImage();
    // The redraw also takes the source marker off the screen; nothing is painted.
    markChanged(QRect());
    emit painted(paintDevice);
}

void StampTool::setRadius(int radius)
{
    d->radius = radius;
    emit cursorChanged(cursor());
}

void StampTool::setPressure(int pressure)
{
    d->pressure = pressure;
}

void StampTool::setStep(int step)
{
    d->step = step;
}

void StampTool::setFixed(bool fixed)
{
    d->fixed = fixed;
}

void StampTool::setPrecise(bool precise)
{
    d->precise = precise;
}

void StampTool::setDiffuse(bool diffuse)
{
    d->diffuse = diffuse;
}
