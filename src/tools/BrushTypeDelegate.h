#pragma once

#include <QStyledItemDelegate>

// Shows an item's picture (its Qt::UserRole data) in the list of a BrushTypeComboBox.
class BrushTypeDelegate : public QStyledItemDelegate
{
public:
    explicit BrushTypeDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
