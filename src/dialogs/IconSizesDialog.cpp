/*
 * Maps check boxes to icon sizes and back. Each toggle, by hand or through setSizes(), runs
 * updateOk(), which asks sizes() whether anything is chosen.
 */
#include "IconSizesDialog.h"
#include "ui_IconSizesDialog.h"

#include <QPushButton>

namespace {
// Entry i is the size of box i in boxes(), so a new size has to go into both lists at the same
// place.
const int boxSizes[] = {16, 24, 32, 48, 64, 128, 256};
}

IconSizesDialog::IconSizesDialog(QWidget *parent) : QDialog(parent), ui(new Ui::IconSizesDialog)
{
    ui->setupUi(this);
    for (QCheckBox *box : boxes())
        connect(box, &QCheckBox::toggled, this, &IconSizesDialog::updateOk);
}

IconSizesDialog::~IconSizesDialog()
{
    delete ui;
}

QVector<QCheckBox *> IconSizesDialog::boxes() const
{
    return {ui->checkBox16, ui->checkBox24,  ui->checkBox32, ui->checkBox48,
            ui->checkBox64, ui->checkBox128, ui->checkBox256};
}

QVector<int> IconSizesDialog::sizes() const
{
    QVector<int> chosen;
    const QVector<QCheckBox *> all = boxes();
    for (int i = 0; i < all.size(); ++i)
        if (all[i]->isChecked())
            chosen << boxSizes[i];
    return chosen;
}

void IconSizesDialog::setSizes(const QVector<int> &sizes)
{
    const QVector<QCheckBox *> all = boxes();
    // Sizes without a box are ignored, and boxes not listed are cleared.
    for (int i = 0; i < all.size(); ++i)
        all[i]->setChecked(sizes.contains(boxSizes[i]));
}

void IconSizesDialog::updateOk()
{
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!sizes().isEmpty());
}
