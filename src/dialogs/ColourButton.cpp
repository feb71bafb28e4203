/*
 * Paints the current colour as the button's icon and names it in the tooltip. The constructor and
 * the colour dialog both go through setColour().
 */
#include "ColourButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

ColourButton::ColourButton(QWidget *parent) : QPushButton(parent)
{
    setIconSize(QSize(48, 16));
    setColour(current);
    connect(this, &QPushButton::clicked, this, &ColourButton::choose);
}

void ColourButton::setColour(const QColor &colour)
{
    // Alpha is dropped before comparing, so a change of alpha alone emits nothing.
    const QColor opaque = QColor(colour.rgb());
    const bool changed = opaque != current;
    current = opaque;
    QPixmap swatch(iconSize());
    swatch.fill(current);
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    setIcon(QIcon(swatch));
    setToolTip(current.name());
    if (changed)
        emit colourChanged(current);
}

void ColourButton::choose()
{
    const QColor chosen = QColorDialog::getColor(current, this);
    // Cancelling gives an invalid colour, which leaves the current one.
    if (chosen.isValid())
        setColour(chosen);
}
