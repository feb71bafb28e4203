/*
 * Wraps a form whose getters read the widgets when called, so results must be fetched before the
 * dialog is destroyed.
 */
#include "DropShadowDialog.h"
#include "ui_DropShadowDialog.h"

DropShadowDialog::DropShadowDialog(const QColor &colour, QWidget *parent)
    : QDialog(parent), ui(new Ui::DropShadowDialog)
{
    ui->setupUi(this);
    ui->colourButton->setColour(colour);
}

DropShadowDialog::~DropShadowDialog()
{
    delete ui;
}

QPoint DropShadowDialog::offset() const
{
    return {ui->horizontalBox->value(), ui->verticalBox->value()};
}

int DropShadowDialog::blurRadius() const
{
    return ui->blurBox->value();
}

QColor DropShadowDialog::colour() const
{
    return ui->colourButton->colour();
}

double DropShadowDialog::opacity() const
{
    // The box holds percent: 40 gives 0.4.
    return ui->opacityBox->value() / 100.0;
}
