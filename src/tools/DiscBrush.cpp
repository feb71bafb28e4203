/*
 * Draws the brush outline into a transparent square pixmap and wraps it in a cursor whose hot spot
 * is its centre.
 */
#include "DiscBrush.h"

#include <QPainter>
#include <QPixmap>

QCursor DiscBrush::cursor(float scale) const
{
    // Width 32 at scale 0.1 gives 3, raised to 5.
    const int side = qMax(5, int(float(r) * scale));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawEllipse(pixmap.rect());
    painter.end();
    return QCursor(pixmap);
}
