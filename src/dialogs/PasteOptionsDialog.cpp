/*
 * Shows the paste places as radio buttons, greying out those the caller rules out, and turns the
 * checked one into a Place when asked.
 */
#include "PasteOptionsDialog.h"
#include "ui_PasteOptionsDialog.h"

PasteOptionsDialog::PasteOptionsDialog(bool intoSelection, bool original, QWidget *parent)
    : QDialog(parent), ui(new Ui::PasteOptionsDialog)
{
    ui->setupUi(this);
    ui->radioIntoSelection->setEnabled(intoSelection);
    ui->radioOriginalPosition->setEnabled(original);
}

PasteOptionsDialog::~PasteOptionsDialog()
{
    delete ui;
}

PasteOptionsDialog::Place PasteOptionsDialog::place() const
{
    if (ui->radioIntoSelection->isChecked())
        return IntoSelection;
    if (ui->radioOriginalPosition->isChecked())
        return OriginalPosition;
    // Also the answer when neither of the other two is checked.
    return NewImage;
}
