#include "StampTool.h"

#include "DiscBrush.h"
#include "OverlayBuffer.h"

#include <QKeyEvent>
#include <QtMath>
#include <cstdlib>

struct StampToolPrivate
{
    QPoint lastPoint;
    DiscBrush brush;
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

    // The source marker, kept during a stroke.
    OverlayBuffer overlay;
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

QCursor StampTool::cursor()
{
    return d->brush.cursor(scale);
}

void StampTool::keyPress(ToolEnvironment &, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Control)
        return;
    d->ctrlHeld = true;
    emit cursorChanged(QCursor(Qt::ArrowCursor));
}

void StampTool::keyRelease(ToolEnvironment &, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Control)
        return;
    d->ctrlHeld = false;
    emit cursorChanged(cursor());
}

void StampTool::mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton)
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

    QImage *document = env.image();
    if (!document)
        return;
    d->snapshot = *document; // shares the pixels until the stroke paints
    d->stamping = true;
    mouseMove(env, point); // a click stamps once
}

void StampTool::mouseMove(ToolEnvironment &env, const QPoint &point)
{
    // With Ctrl held the user is choosing the source, not painting.
    QImage *document = env.image();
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
    const DiscBrush &disc = d->brush;
    const int innerSquared = disc.radius() * disc.radius() / 16;
    const QRect sourceRect = d->snapshot.rect();

    if (!disc.isEmpty()) {
        QImage brush(disc.size(), QImage::Format_ARGB32_Premultiplied);
        brush.fill(Qt::transparent);
        QPainter painter(&brush);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen = markerPen(Qt::black);
        disc.forEachOffset([&](const QPoint &offset, int q) {
            if (d->diffuse && float(std::rand()) / float(RAND_MAX) > 0.5f)
                return;
            const QPoint from = centre + offset;
            if (!sourceRect.contains(from) || !disc.contains(q))
                return;
            pen.setColor(QColor(d->snapshot.pixel(from) | 0xff000000));
            painter.setPen(pen);
            if (!d->precise)
                painter.setOpacity(
                    q <= innerSquared ? 1.0 : (1.0f - float(q) / float(disc.rimSquared())) / 10.0f);
            painter.drawPoint(disc.pixel(offset));
        });
        painter.end();

        QPainter documentPainter(env.image());
        documentPainter.setRenderHint(QPainter::Antialiasing);
        documentPainter.setOpacity(d->opacity);
        documentPainter.drawImage(disc.area(point).topLeft(), brush);
    }
    // The brush lands on `radius` pixels square around the point.
    reportPainted(env, disc.isEmpty() ? QRect() : disc.area(point).adjusted(-1, -1, 1, 1));

    // The source marker: a small dashed circle where the copied pixels come from.
    const QPoint marker = point - d->offset;
    QPainter overlayPainter;
    d->overlay.begin(document->size(), overlayPainter);
    overlayPainter.setPen(markerPen(Qt::gray));
    overlayPainter.drawEllipse(marker, 5, 5);
    overlayPainter.end();
    d->overlay.setCovered(QRect(marker - QPoint(7, 7), QSize(15, 15)));
    reportOverlaid(env, d->overlay, QPainter::CompositionMode_SourceOver);
}

void StampTool::mouseRelease(ToolEnvironment &env, const QPoint &)
{
    // After a stroke the next one keeps its offset (aligned mode). The source just picked by a
    // Ctrl+click is kept even when Ctrl was let go before the button.
    if (!d->ctrlHeld && !d->fixed && !d->pickingSource)
        d->source.setX(-1);
    d->pickingSource = false;
    d->stamping = false;
    // The stroke's copy of the document goes with the stroke.
    d->snapshot = QImage();
    d->overlay.reset();
    // The redraw also takes the source marker off the screen; nothing is painted.
    reportPainted(env, QRect());
}

void StampTool::setRadius(int radius)
{
    d->brush.setRadius(radius);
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
