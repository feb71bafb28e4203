/*
 * Keeps two colours in the palettes of two labels and lets the user change them. Setters and the
 * dialog share one path: the swatch is repainted first, then the change signal goes out, so a
 * listener that reads the colour back gets the new one. Clicks on the labels arrive through an
 * event filter that the constructor installs.
 */
#include "ColorBoxWidget.h"
#include "ui_ColorBoxWidget.h"

#include <QColorDialog>
#include <QEvent>

namespace {

// The swatch's palette is the colour's only storage.
void paintSwatch(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    // Written for all colour groups, so swatchColor() can read the Active one whether or not the
    // window has focus.
    palette.setBrush(QPalette::All, label->backgroundRole(), QBrush(color));
    label->setPalette(palette);
}

QColor swatchColor(const QLabel *label)
{
    return label->palette().brush(QPalette::Active, label->backgroundRole()).color();
}

} // namespace

ColorBoxWidget::ColorBoxWidget(QWidget *parent) : QWidget(parent), ui(new Ui::ColorBoxWidget)
{
    ui->setupUi(this);
    for (QLabel *label : {ui->primaryColorLabel, ui->secondaryColorLabel}) {
        label->setAutoFillBackground(true);
        label->installEventFilter(this);
    }
    // Painted directly rather than through the setters, so construction emits no signal.
    paintSwatch(ui->primaryColorLabel, Qt::black);
    paintSwatch(ui->secondaryColorLabel, Qt::red);
}

ColorBoxWidget::~ColorBoxWidget()
{
    delete ui;
}

QColor ColorBoxWidget::primaryColor() const
{
    return swatchColor(ui->primaryColorLabel);
}

QColor ColorBoxWidget::secondaryColor() const
{
    return swatchColor(ui->secondaryColorLabel);
}

void ColorBoxWidget::setPrimaryColor(const QColor &color)
{
    paintSwatch(ui->primaryColorLabel, color);
    emit primaryColorChanged(color);
}

void ColorBoxWidget::setSecondaryColor(const QColor &color)
{
    paintSwatch(ui->secondaryColorLabel, color);
    emit secondaryColorChanged(color);
}

bool ColorBoxWidget::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    const bool isSwatch = label == ui->primaryColorLabel || label == ui->secondaryColorLabel;
    if (!isSwatch || event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);

    // Any button opens the dialog, on release.
    const QColor chosen = QColorDialog::getColor(swatchColor(label), this, QString());
    // A cancelled dialog returns an invalid colour, which leaves the swatch as it was.
    if (chosen.isValid()) {
        if (label == ui->primaryColorLabel)
            setPrimaryColor(chosen);
        else
            setSecondaryColor(chosen);
    }
    return true;
}
