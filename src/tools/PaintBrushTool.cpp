#include "PaintBrushTool.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>

#include <utility>

struct PaintBrushToolPrivate
{
    QPoint lastPoint;
    QPen primaryPen{QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
    QPen secondaryPen{primaryPen};
    bool antialias = false;
    Qt::MouseButton button = Qt::NoButton;
};

PaintBrushTool::PaintBrushTool(QObject *parent) : Tool(parent), d(new PaintBrushToolPrivate) {}

PaintBrushTool::~PaintBrushTool()
{
    delete d;
}

void PaintBrushTool::setPrimaryColor(const QColor &color)
{
    d->primaryPen.setColor(color);
}

void PaintBrushTool::setSecondaryColor(const QColor &color)
{
    d->secondaryPen.setColor(color);
}

void PaintBrushTool::setWidth(int width)
{
    d->primaryPen.setWidth(width);
    d->secondaryPen.setWidth(width);
    emit cursorChanged(cursor());
}

void PaintBrushTool::setAntialias(bool antialias)
{
    d->antialias = antialias;
}

void PaintBrushTool::setCapStyle(Qt::PenCapStyle capStyle)
{
    d->primaryPen.setCapStyle(capStyle);
    d->secondaryPen.setCapStyle(capStyle);
}

void PaintBrushTool::mousePress(ToolEnvironment &, const QPoint &point, Qt::MouseButton button)
{
    d->lastPoint = point;
    d->button = button;
}

void PaintBrushTool::mouseMove(ToolEnvironment &env, const QPoint &point)
{
    if (!env.image())
        return;

    const QPen pen = d->button == Qt::LeftButton ? d->primaryPen : d->secondaryPen;
    const int width = pen.width();
    QRegion changed;
    {
        QPainter painter(env.image());
        // Some image formats (indexed or monochrome files) cannot be painted on; nothing changed.
        if (!painter.isActive()) {
            d->lastPoint = point;
            return;
        }
        if (d->antialias)
            painter.setRenderHint(QPainter::Antialiasing);

        if (pen.capStyle() == Qt::SquareCap && width > 1) {
            // The squares lie on the pixel grid, so filling them is exact with or without
            // anti-aliasing.
            const QColor color = pen.color();
            const QVector<QRect> squares = squareTrail(d->lastPoint, point, width);
            for (const QRect &square : squares) {
                painter.fillRect(square, color);
                changed += square;
            }
        } else {
            painter.setPen(pen);
            painter.drawLine(d->lastPoint, point);
            // Caps and anti-aliasing reach at most half the width and a pixel past the ends.
            const int margin = (width + 1) / 2 + 2;
            changed =
                QRect(d->lastPoint, point).normalized().adjusted(-margin, -margin, margin, margin);
        }
    }
    d->lastPoint = point;
    reportPainted(env, changed);
}

void PaintBrushTool::mouseRelease(ToolEnvironment &, const QPoint &)
{
    d->button = Qt::NoButton;
}

QCursor PaintBrushTool::cursor()
{
    // The dashed circle shows the brush at its on-screen size, but stays visible when tiny.
    int size = static_cast<int>(d->primaryPen.width() * scale);
    if (size < 5)
        size = 5;

    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setPen(QPen(QBrush(Qt::gray), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(pixmap.rect());
    }
    return QCursor(pixmap, size / 2, size / 2);
}

QVector<QRect> PaintBrushTool::squareTrail(const QPoint &from, const QPoint &to, int width)
{
    QVector<QRect> squares;
    const int half = width / 2;
    if (half < 1)
        return squares;

    // The products below can outgrow int for points far outside the image.
    auto square = [&](qint64 left, qint64 top) {
        squares.append(QRect(int(left), int(top), width, width));
    };

    // Along x: one square every `half` pixels from the left end, centred on the segment.
    QPoint a = from, b = to;
    if (a.x() > b.x())
        std::swap(a, b);
    if (a.x() < b.x()) {
        const qint64 dx = b.x() - a.x();
        const qint64 dy = b.y() - a.y();
        for (qint64 k = 0;; ++k) {
            square(a.x() - half + k * half, (k * half * dy) / dx + a.y() - half);
            if (a.x() + (k + 1) * half >= b.x())
                break;
        }
    }

    // Along y, so that steep segments get no gaps.
    a = from;
    b = to;
    if (a.y() > b.y())
        std::swap(a, b);
    if (a.y() < b.y()) {
        const qint64 dy = b.y() - a.y();
        const qint64 dx = b.x() - a.x();
        for (qint64 k = 0;; ++k) {
            square((k * half * dx) / dy + a.x() - half, a.y() - half + k * half);
            if (a.y() + (k + 1) * half >= b.y())
                break;
        }
    }
    return squares;
}
