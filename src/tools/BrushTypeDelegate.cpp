/*
 * Paints each list item as the pixmap stored in its Qt::UserRole data and takes the row's size
 * from that pixmap.
 */
#include "BrushTypeDelegate.h"

#include <QPainter>
#include <QPixmap>

BrushTypeDelegate::BrushTypeDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void BrushTypeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    // The base class paints first, so the selection highlight lies under the picture instead of
    // covering it.
    QStyledItemDelegate::paint(painter, option, index);
    const QPixmap picture = index.data(Qt::UserRole).value<QPixmap>();
    painter->drawPixmap(QRect(option.rect.topLeft(), QSize(96, 32)), picture);
}

QSize BrushTypeDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    return index.data(Qt::UserRole).value<QPixmap>().size();
}
