/*
 * Keeps one colour, draws it as the button's icon and takes a new one from the dialog. The
 * constructor, the dialog and setAlphaShown() go through setColour(), so that the swatch, the
 * tooltip and the signal stay in step with the colour.
 */
#include "ColourButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

ColourButton::ColourButton(QWidget *parent) : QToolButton(parent)
{
    setIconSize(QSize(40, 16));
    setColour(current);
    connect(this, &QToolButton::clicked, this, &ColourButton::choose);
}

void ColourButton::setColour(const QColor &colour)
{
    if (!colour.isValid())
        return;
    // The alpha goes before the comparison: with transparency off, half-transparent black set over
    // opaque black is no change and emits nothing.
    const QColor shown = alphaShown ? colour : QColor(colour.rgb());
    const bool changed = shown != current;
    current = shown;
    // A checkerboard under the colour shows how transparent it is.
    QPixmap swatch(iconSize());
    QPainter painter(&swatch);
    const int cell = 4;
    for (int y = 0; y < swatch.height(); y += cell)
        for (int x = 0; x < swatch.width(); x += cell)
            painter.fillRect(x, y, cell, cell,
                             (x / cell + y / cell) % 2 ? Qt::lightGray : Qt::white);
    painter.fillRect(swatch.rect(), current);
    painter.setPen(Qt::darkGray);
    // A one-pixel outline of the full 40 by 16 rectangle would fall outside at the right and
    // bottom.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(swatch);
    setToolTip(current.name(QColor::HexArgb));
    if (changed)
        emit colourChanged(current);
}

void ColourButton::choose()
{
    const QColor chosen = QColorDialog::getColor(current, this, tr("Choose Colour"),
                                                 alphaShown ? QColorDialog::ShowAlphaChannel
                                                            : QColorDialog::ColorDialogOptions());
    if (chosen.isValid())
        setColour(chosen);
}

void ColourButton::setAlphaShown(bool shown)
{
    alphaShown = shown;
    // Makes a transparent current colour opaque, which emits colourChanged(); an opaque one stays
    // without a signal.
    if (!shown)
        setColour(current);
}
