#include "BrushTypeComboBox.h"

#include "BrushTypeDelegate.h"

#include <QPainter>
#include <QPixmap>

BrushTypeComboBox::BrushTypeComboBox(QWidget *parent) : QComboBox(parent)
{
    // Parented to the box so that it goes with it.
    setItemDelegate(new BrushTypeDelegate(this));
}

void BrushTypeComboBox::paintEvent(QPaintEvent *event)
{
    QComboBox::paintEvent(event);
    const QPixmap picture = currentData(Qt::UserRole).value<QPixmap>();
    QPainter painter(this);
    painter.drawPixmap(QRect(1, 1, 96, height() - 1), picture);
}
