/*
 * Offers a colour count and a dither check box; the getters read the form each time they are
 * called.
 */
#include "IndexedModeDialog.h"
#include "ui_IndexedModeDialog.h"

IndexedModeDialog::IndexedModeDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::IndexedModeDialog)
{
    ui->setupUi(this);
}

IndexedModeDialog::~IndexedModeDialog()
{
    delete ui;
}

int IndexedModeDialog::colours() const
{
    return ui->coloursBox->value();
}

bool IndexedModeDialog::dithers() const
{
    return ui->ditherCheck->isChecked();
}
