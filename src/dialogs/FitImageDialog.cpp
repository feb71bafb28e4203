/*
 * Collects a width and a height, starting from the current size.
 */
#include "FitImageDialog.h"
#include "ui_FitImageDialog.h"

FitImageDialog::FitImageDialog(const QSize &current, int maximumSide, QWidget *parent)
    : QDialog(parent), ui(new Ui::FitImageDialog)
{
    ui->setupUi(this);
    // The limits come before the values because setValue clamps: under a maximum of 4000, a width
    // of 5000 becomes 4000.
    ui->widthBox->setMaximum(qMax(1, maximumSide));
    ui->heightBox->setMaximum(qMax(1, maximumSide));
    ui->widthBox->setValue(current.width());
    ui->heightBox->setValue(current.height());
}

FitImageDialog::~FitImageDialog()
{
    delete ui;
}

QSize FitImageDialog::box() const
{
    return {ui->widthBox->value(), ui->heightBox->value()};
}
