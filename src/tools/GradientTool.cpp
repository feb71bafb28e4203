/*
 * Turns one left-button drag into a gradient over the whole image. A press records the start, each
 * move redraws a direction line in the overlay, and the release either paints the document or, for
 * a drag without length, drops the preview. The dragging flag ties these together: moves and
 * releases without an accepted press do nothing. finished() is emitted after the release and on
 * Esc.
 */
#include "GradientTool.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

GradientTool::GradientTool(QObject *parent) : Tool(parent) {}

void GradientTool::setColours(const QColor &from, const QColor &to)
{
    // Both colours are read at each move and at the release, so a change during a drag still takes
    // effect.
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
    // Source mode replaces the pixels, alpha included, so translucent colours do not blend with
    // the old image.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), gradient);
}

void GradientTool::mousePress(const QPoint &point, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    start = point;
    end = point;
    dragging = true;
}

void GradientTool::mouseMove(const QPoint &point)
{
    if (!dragging || !paintDevice)
        return;
    end = point;
    QPainter painter;
    overlay.begin(QSize(paintDevice->width(), paintDevice->height()), painter);
    // The direction as a line between two marks, dark with a light edge to show on any image.
    painter.setRenderHint(QPainter::Antialiasing);
    // Dividing by the scale keeps the marks equally thick on screen: 1.5 at scale 1, 3 at scale
    // 0.5. The floor of 0.05 caps the width at 30.
    const float width = 1.5f / qMax(scale, 0.05f);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 3 * width));
    painter.drawLine(start, end);
    painter.setPen(QPen(QColor(0, 0, 0, 220), width));
    painter.drawLine(start, end);
    painter.setBrush(first);
    painter.drawEllipse(QPointF(start), 4 * width, 4 * width);
    painter.setBrush(last);
    painter.drawEllipse(QPointF(end), 4 * width, 4 * width);
    painter.end();
    // The end circles reach 4.5 widths from their centres, radius plus half the pen; 6 widths and
    // 2 pixels leave room for anti-aliasing. Width 1.5 gives 11.
    const int margin = int(6 * width) + 2;
    overlay.setCovered(QRect(start, end).normalized().adjusted(-margin, -margin, margin, margin));
    reportOverlaid(overlay, QPainter::CompositionMode_SourceOver);
}

void GradientTool::mouseRelease(const QPoint &point)
{
    if (!dragging)
        return;
    dragging = false;
    end = point;
    QImage *document = image();
    if (document && start != end) {
        paint(*document, start, end, first, last);
        reportPainted(document->rect());
    } else {
        dropPreview();
    }
    overlay.reset();
    emit finished();
}

void GradientTool::keyPress(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        return;
    if (dragging) {
        // With the flag cleared, the button release that follows Esc paints nothing and does not
        // emit finished() again.
        dragging = false;
        dropPreview();
    }
    emit finished();
}

void GradientTool::dropPreview()
{
    if (!overlay.hasImage() || !paintDevice)
        return;
    // An overlay with nothing covered is reported before the buffer is released, so the line last
    // shown is withdrawn.
    overlay.begin(QSize(paintDevice->width(), paintDevice->height()));
    overlay.setCovered(QRegion());
    reportOverlaid(overlay, QPainter::CompositionMode_SourceOver);
    overlay.reset();
}

QCursor GradientTool::cursor()
{
    return QCursor(Qt::CrossCursor);
}
