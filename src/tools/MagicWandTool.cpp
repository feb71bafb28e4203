#include "MagicWandTool.h"

#include <QPen>

struct MagicWandToolPrivate
{
    QPolygon outline;
    int tolerance = 0;
    bool matchAll = false;
};

MagicWandTool::MagicWandTool(QObject *parent) : Tool(parent), d(new MagicWandToolPrivate) {}

MagicWandTool::~MagicWandTool()
{
    delete d;
}

void MagicWandTool::setTolerance(int tolerance)
{
    d->tolerance = tolerance;
}

void MagicWandTool::setMatchAll(bool matchAll)
{
    d->matchAll = matchAll;
}

void MagicWandTool::setOutline(const QPolygon &outline)
{
    d->outline = outline;
}

void MagicWandTool::mousePress(const QPoint &point, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    // The canvas passes on clicks beside the image; there is no colour to select there.
    const QImage *target = image();
    if (target && !target->valid(point))
        return;
    emit selectPrimaryColor(point, d->tolerance, d->matchAll);
    if (!paintDevice)
        return;

    QImage overlay(paintDevice->width(), paintDevice->height(),
                   QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&overlay);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(overlay.rect(), Qt::transparent);
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    // The points run down the left edges and back up the right ones, so closing the polygon
    // also draws the top and the bottom of the area.
    painter.drawPolygon(d->outline, Qt::WindingFill);
    painter.end();
    reportOverlaidEverywhere(overlay, QPainter::CompositionMode_Difference);
}
