/*
 * Offers stroke and fill as two check boxes and keeps the rest of the form in step with them: the
 * width is open only with stroke on, and OK only with at least one of the two checked.
 */
#include "StrokeFillDialog.h"
#include "ui_StrokeFillDialog.h"

#include <QPushButton>

StrokeFillDialog::StrokeFillDialog(QWidget *parent) : QDialog(parent), ui(new Ui::StrokeFillDialog)
{
    ui->setupUi(this);
    // Neither stroke nor fill would do nothing.
    const auto follow = [this] {
        ui->spinWidth->setEnabled(ui->checkStroke->isChecked());
        ui->buttonBox->button(QDialogButtonBox::Ok)
            ->setEnabled(ui->checkStroke->isChecked() || ui->checkFill->isChecked());
    };
    connect(ui->checkStroke, &QCheckBox::toggled, this, follow);
    connect(ui->checkFill, &QCheckBox::toggled, this, follow);
    // Sets the starting state, as toggled fires only on a change.
    follow();
}

StrokeFillDialog::~StrokeFillDialog()
{
    delete ui;
}

bool StrokeFillDialog::stroke() const
{
    return ui->checkStroke->isChecked();
}

int StrokeFillDialog::strokeWidth() const
{
    return ui->spinWidth->value();
}

bool StrokeFillDialog::fill() const
{
    return ui->checkFill->isChecked();
}
