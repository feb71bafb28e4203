#include "PaintBrushAdvTool.h"

#include <QBitmap>

#include <cmath>
#include <utility>

struct PaintBrushAdvToolPrivate
{
    QPoint lastPoint;
    QPen primaryPen{QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
    QPen secondaryPen{QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
    QPixmap brushPixmap;
    int pressure = 7;
    float opacity = 1.0f;
    bool fade = false;
    int step = 10;
    // Reference point of the step test; it carries over from one stroke to the next.
    QPoint lastStampPoint;
    int button = Qt::NoButton;
};

PaintBrushAdvTool::PaintBrushAdvTool(QObject *parent)
    : Tool(parent), d(new PaintBrushAdvToolPrivate)
{
}

PaintBrushAdvTool::~PaintBrushAdvTool()
{
    delete d;
}

void PaintBrushAdvTool::setPrimaryColor(QColor color)
{
    d->primaryPen.setColor(color);
}

void PaintBrushAdvTool::setSecondaryColor(QColor color)
{
    d->secondaryPen.setColor(color);
}

void PaintBrushAdvTool::setWidth(int width)
{
    d->primaryPen.setWidth(width);
    d->secondaryPen.setWidth(width);
}

void PaintBrushAdvTool::setBrushPixmap(QPixmap pixmap)
{
    d->brushPixmap = pixmap;
}

void PaintBrushAdvTool::setPressure(int pressure)
{
    d->pressure = pressure;
}

void PaintBrushAdvTool::setFade(bool fade)
{
    d->fade = fade;
}

void PaintBrushAdvTool::setStep(int step)
{
    d->step = step;
}

void PaintBrushAdvTool::mousePress(ToolEnvironment &, const QPoint &point, Qt::MouseButton button)
{
    d->lastPoint = point;
    d->button = button;
    const QColor color = button == Qt::LeftButton ? d->primaryPen.color() : d->secondaryPen.color();

    // Every pixel of the picture that is not fully transparent takes the stroke colour at full
    // alpha. The result replaces the picture, so later presses recolour the same shape.
    if (!d->brushPixmap.isNull()) {
        QPixmap recoloured(d->brushPixmap.size());
        recoloured.fill(color);
        recoloured.setMask(d->brushPixmap.createMaskFromColor(Qt::transparent, Qt::MaskInColor));
        d->brushPixmap = recoloured;
    }

    d->opacity = float(std::pow(double(float(d->pressure) / 10.0f), 2.0));
}

void PaintBrushAdvTool::tryStamp(QPainter &painter, int x, int y, const QPoint &moveEnd, int offset)
{
    const double dx = double(x - d->lastStampPoint.x());
    const double dy = double(y - d->lastStampPoint.y());
    if (std::sqrt(dx * dx + dy * dy) < d->step)
        return;
    painter.setOpacity(d->opacity);
    painter.drawPixmap(x - offset, y - offset, d->brushPixmap);
    // The reference moves to the end of the move, not to the stamp, so one long move stamps
    // only where it is at least a step away from its own end.
    d->lastStampPoint = moveEnd;
}

void PaintBrushAdvTool::mouseMove(ToolEnvironment &env, const QPoint &point)
{
    if (!env.image())
        return;

    QPainter painter(env.image());
    const int offset = d->primaryPen.width() / 2;

    QPoint a = d->lastPoint;
    QPoint b = point;
    if (a.x() > b.x())
        std::swap(a, b);
    if (a.x() < b.x()) {
        const int dx = b.x() - a.x();
        for (int x = a.x(); x < b.x(); ++x) {
            const int k = x - a.x();
            tryStamp(painter, x, (k * (b.y() - a.y())) / dx + a.y(), point, offset);
        }
    }

    a = d->lastPoint;
    b = point;
    if (a.y() > b.y())
        std::swap(a, b);
    if (a.y() < b.y()) {
        const int dy = b.y() - a.y();
        for (int y = a.y(); y < b.y(); ++y) {
            const int k = y - a.y();
            tryStamp(painter, (k * (b.x() - a.x())) / dy + a.x(), y, point, offset);
        }
    }

    painter.end();
    // Every stamp lies between the two points, shifted by the offset, at the picture's size.
    const QRect span = QRect(d->lastPoint, point).normalized();
    const QRect changed =
        QRect(span.topLeft() - QPoint(offset, offset), span.size() + d->brushPixmap.size())
            .adjusted(-1, -1, 1, 1);
    if (d->fade)
        d->opacity -= 0.01f;
    d->lastPoint = point;
    reportPainted(env, changed);
}

void PaintBrushAdvTool::mouseRelease(ToolEnvironment &, const QPoint &)
{
    d->button = Qt::NoButton;
}

QCursor PaintBrushAdvTool::cursor()
{
    // The stamp is always 32 pixels wide, so the cursor follows only the zoom.
    const int size = int(scale * 32.0f);
    QPixmap pixmap(size, size);
    if (!pixmap.isNull()) {
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setPen(QPen(QBrush(Qt::gray), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(pixmap.rect().adjusted(0, 0, -1, -1));
    }
    return QCursor(pixmap, size / 2, size / 2);
}
