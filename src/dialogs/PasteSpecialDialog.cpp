/*
 * Greys out the paste places that the two constructor flags close, then translates whichever radio
 * button is checked into a Place on request.
 */
#include "PasteSpecialDialog.h"
#include "ui_PasteSpecialDialog.h"

PasteSpecialDialog::PasteSpecialDialog(bool intoSelection, bool original, QWidget *parent)
    : QDialog(parent), ui(new Ui::PasteSpecialDialog)
{
    ui->setupUi(this);
    ui->radioIntoSelection->setEnabled(intoSelection);
    ui->radioOriginalPosition->setEnabled(original);
}

PasteSpecialDialog::~PasteSpecialDialog()
{
    delete ui;
}

PasteSpecialDialog::Place PasteSpecialDialog::place() const
{
    if (ui->radioIntoSelection->isChecked())
        return IntoSelection;
    if (ui->radioOriginalPosition->isChecked())
        return OriginalPosition;
    // The fallback too, when neither radio tested above is checked.
    return NewImage;
}
