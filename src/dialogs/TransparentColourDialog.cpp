/*
 * Starts the form's colour button at the caller's colour and leaves both answers, colour and
 * tolerance, in the widgets, where the getters read them afresh.
 */
#include "TransparentColourDialog.h"
#include "ui_TransparentColourDialog.h"

TransparentColourDialog::TransparentColourDialog(const QColor &colour, QWidget *parent)
    : QDialog(parent), ui(new Ui::TransparentColourDialog)
{
    ui->setupUi(this);
    ui->colourButton->setColour(colour);
}

TransparentColourDialog::~TransparentColourDialog()
{
    delete ui;
}

QColor TransparentColourDialog::colour() const
{
    return ui->colourButton->colour();
}

int TransparentColourDialog::tolerance() const
{
    return ui->toleranceBox->value();
}
