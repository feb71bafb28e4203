/*
 * Seeds the form's colour button with the caller's colour; the chosen width and colour are kept in
 * the widgets and read from there on request.
 */
#include "OutsideFrameDialog.h"
#include "ui_OutsideFrameDialog.h"

OutsideFrameDialog::OutsideFrameDialog(const QColor &colour, QWidget *parent)
    : QDialog(parent), ui(new Ui::OutsideFrameDialog)
{
    ui->setupUi(this);
    ui->colourButton->setColour(colour);
}

OutsideFrameDialog::~OutsideFrameDialog()
{
    delete ui;
}

int OutsideFrameDialog::frameWidth() const
{
    return ui->widthBox->value();
}

QColor OutsideFrameDialog::colour() const
{
    return ui->colourButton->colour();
}
