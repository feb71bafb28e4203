/*
 * Turns a left-button drag into a linear gradient over the whole image. The press records the
 * start, each move redraws a direction line in the overlay without touching the document, and the
 * release paints and reports the full image rectangle. A drag that ends where it began, or Esc,
 * takes the preview down instead. Moves and releases do nothing unless `dragging` is set.
 */
#include "GradientTool.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

GradientTool::GradientTool(QObject *parent) : Tool(parent) {}

void GradientTool::setColours(const QColor &from, const QColor &to)
{
    first = from;
    last = to;
}

void GradientTool::paint(QImage &image, const QPoint &from, const QPoint &to, const QColor &first,
                         const QColor &last)
{
    // Pixel centres: a drag from the first column to the last spans exactly those.
    QLinearGradient gradient(QPointF(from) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5));
    gradient.setColorAt(0, first);
    gradient.setColorAt(1, last);
    QPainter painter(&image);
    // Translucent colours replace the pixels instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), gradient);
}

void GradientTool::mousePress(ToolEnvironment &, const QPoint &point, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    start = point;
    end = point;
    dragging = true;
}

void GradientTool::mouseMove(ToolEnvironment &env, const QPoint &point)
{
    if (!dragging || !env.image())
        return;
    end = point;
    QPainter painter;
    overlay.begin(env.image()->size(), painter);
    // The direction as a line between two marks, dark with a light edge to show on any image.
    painter.setRenderHint(QPainter::Antialiasing);
    // Keeps the marks equally thick on screen: at scale 2 the pen is 0.75 image pixels wide. The
    // floor rules out division by zero and caps the width at 30.
    const float width = 1.5f / qMax(env.scale(), 0.05f);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 3 * width));
    painter.drawLine(start, end);
    painter.setPen(QPen(QColor(0, 0, 0, 220), width));
    painter.drawLine(start, end);
    painter.setBrush(first);
    painter.drawEllipse(QPointF(start), 4 * width, 4 * width);
    painter.setBrush(last);
    painter.drawEllipse(QPointF(end), 4 * width, 4 * width);
    painter.end();
    // The circles reach 4.5 widths from the ends, radius plus half the pen, so this covers them.
    const int margin = int(6 * width) + 2;
    overlay.setCovered(QRect(start, end).normalized().adjusted(-margin, -margin, margin, margin));
    reportOverlaid(env, overlay, QPainter::CompositionMode_SourceOver);
}

void GradientTool::mouseRelease(ToolEnvironment &env, const QPoint &point)
{
    if (!dragging)
        return;
    dragging = false;
    end = point;
    QImage *document = env.image();
    if (document && start != end) {
        paint(*document, start, end, first, last);
        reportPainted(env, document->rect());
    } else {
        dropPreview(env);
    }
    overlay.reset();
    emit finished();
}

void GradientTool::keyPress(ToolEnvironment &env, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        return;
    if (dragging) {
        // The release that follows now returns early, neither painting nor emitting finished()
        // again.
        dragging = false;
        dropPreview(env);
    }
    emit finished();
}

void GradientTool::dropPreview(ToolEnvironment &env)
{
    if (!overlay.hasImage() || !env.image())
        return;
    overlay.begin(env.image()->size());
    // With nothing covered, changedRegion() is just the old line's area, so the report erases it;
    // reset() would forget that area and has to come last.
    overlay.setCovered(QRegion());
    reportOverlaid(env, overlay, QPainter::CompositionMode_SourceOver);
    overlay.reset();
}

QCursor GradientTool::cursor()
{
    return QCursor(Qt::CrossCursor);
}
