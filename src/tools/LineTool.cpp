#include "LineTool.h"

#include "OverlayBuffer.h"

#include <QPixmap>
#include <QPolygon>

#include <cmath>

struct LineToolPrivate
{
    QPoint startPoint;
    QPoint endPoint;
    QPen primaryPen;
    QPen secondaryPen;
    int button = Qt::NoButton;
    bool antialias = false;
    int opacity = 100;
    bool arrowAtEnd = false;
    bool arrowsAtBothEnds = false;

    // The preview, reused across the moves of a drag.
    OverlayBuffer overlay;
};

namespace {

QPen makePen()
{
    return QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
}

// Length of an arrowhead along the line (and its width across it) for a pen width.
int arrowLength(int width)
{
    return 2 * width + 15;
}

} // namespace

LineTool::LineTool(QObject *parent) : Tool(parent), d(new LineToolPrivate)
{
    d->primaryPen = makePen();
    d->secondaryPen = makePen();
}

LineTool::~LineTool()
{
    delete d;
}

void LineTool::setPrimaryColor(QColor color)
{
    d->primaryPen.setColor(color);
}

void LineTool::setSecondaryColor(QColor color)
{
    d->secondaryPen.setColor(color);
}

void LineTool::setWidth(int width)
{
    d->primaryPen.setWidth(width);
    d->secondaryPen.setWidth(width);
    emit cursorChanged(cursor());
}

void LineTool::setAntialias(bool antialias)
{
    d->antialias = antialias;
}

void LineTool::setOpacity(int opacity)
{
    d->opacity = opacity;
}

void LineTool::setStyle(int style)
{
    Qt::PenStyle penStyle = Qt::SolidLine;
    Qt::PenCapStyle cap = Qt::RoundCap;
    switch (style) {
    case 1:
        break;
    case 2:
        penStyle = Qt::DashLine;
        break;
    case 3:
        penStyle = Qt::DotLine;
        break;
    case 4:
        penStyle = Qt::DashDotLine;
        break;
    case 5:
        penStyle = Qt::DashDotDotLine;
        break;
    default:
        cap = Qt::SquareCap;
        break;
    }
    for (QPen *pen : {&d->primaryPen, &d->secondaryPen}) {
        pen->setStyle(penStyle);
        pen->setCapStyle(cap);
    }
}

void LineTool::setArrowStyle(int arrowStyle)
{
    d->arrowAtEnd = arrowStyle == 1;
    d->arrowsAtBothEnds = arrowStyle == 2;
}

QPen LineTool::currentPen() const
{
    return d->button == Qt::LeftButton ? d->primaryPen : d->secondaryPen;
}

void LineTool::drawArrow(QPainter &painter, QPoint from, QPoint to, QPoint &pOutMedian)
{
    // Coinciding ends give the head no direction; the shaft then simply ends at the point.
    if (from == to) {
        pOutMedian = to;
        return;
    }

    const QPen pen = currentPen();
    const int length = arrowLength(pen.width());
    const float dx = float(to.x() - from.x());
    const float dy = float(to.y() - from.y());
    const float len = float(std::sqrt(double(dx * dx + dy * dy)));
    const float s = float(length) / (2.0f * len);
    const float t = float(double(length) / (std::tan(double(0.785375f)) * double(len)));

    const QPoint base(int(float(to.x()) - dx * t), int(float(to.y()) - dy * t));
    const QPoint p1(int(float(base.x()) - dy * s), int(float(base.y()) + dx * s));
    const QPoint p2(int(float(base.x()) + dy * s), int(float(base.y()) - dx * s));

    if (pen.capStyle() == Qt::RoundCap) {
        painter.drawLine(to, p1);
        painter.drawLine(to, p2);
    } else {
        painter.drawPolygon(QPolygon({to, p1, p2}), Qt::OddEvenFill);
    }
    pOutMedian = QPoint(p2.x() / 2 + p1.x() / 2, p2.y() / 2 + p1.y() / 2);
}

// Draws the current line with the painter's settings and returns the rectangle it may touch.
QRect LineTool::drawLine(QPainter &painter)
{
    QPen pen = currentPen();
    painter.setPen(pen);
    painter.setBrush(QBrush(pen.color()));

    // Arrowheads are always solid; only the shaft takes the line style.
    const Qt::PenStyle style = pen.style();
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);

    QPoint shaftStart = d->startPoint;
    QPoint shaftEnd = d->endPoint;
    // A line whose ends coincide has no direction for a head and is drawn as if without arrows.
    const bool arrows = (d->arrowAtEnd || d->arrowsAtBothEnds) && d->startPoint != d->endPoint;
    if (arrows) {
        drawArrow(painter, d->startPoint, d->endPoint, shaftEnd);
        if (d->arrowsAtBothEnds)
            drawArrow(painter, d->endPoint, d->startPoint, shaftStart);
    }

    pen.setStyle(style);
    painter.setPen(pen);
    painter.drawLine(shaftStart, shaftEnd);

    // Caps and mitred corners reach at most about one pen width past the points; the wings of a
    // head lie within 1.12 head lengths of its tip.
    int margin = 2 * pen.width() + 2;
    if (arrows)
        margin += (3 * arrowLength(pen.width())) / 2 + 1;
    return QRect(d->startPoint, d->endPoint)
        .normalized()
        .adjusted(-margin, -margin, margin, margin);
}

void LineTool::mousePress(ToolEnvironment &, const QPoint &point, Qt::MouseButton button)
{
    d->startPoint = point;
    d->endPoint = point;
    d->button = button;
}

void LineTool::mouseMove(ToolEnvironment &env, const QPoint &point)
{
    d->endPoint = point;
    if (!env.image())
        return;

    // The preview is opaque and aliased whatever the settings say.
    QPainter painter;
    d->overlay.begin(env.image()->size(), painter);
    d->overlay.setCovered(drawLine(painter));
    painter.end();
    reportOverlaid(env, d->overlay, QPainter::CompositionMode_SourceOver);
}

void LineTool::mouseRelease(ToolEnvironment &env, const QPoint &)
{
    // The release point is not used: the line ends where the last move was reported.
    if (env.image()) {
        QPainter painter(env.image());
        // High-quality anti-aliasing is what plain Antialiasing gives in this Qt.
        if (d->antialias)
            painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(d->opacity / 100.0);
        const QRect changed = drawLine(painter);
        painter.end();
        reportPainted(env, changed);
    }
    d->button = Qt::NoButton;

    // The overlay is no longer shown; do not keep a document-sized image between drags.
    d->overlay.reset();
}

QCursor LineTool::cursor()
{
    const int size = qMax(d->primaryPen.width(), 5);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QBrush(Qt::gray), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(pixmap.rect().adjusted(0, 0, -1, -1));
    painter.end();
    return QCursor(pixmap, size / 2, size / 2);
}
