/*
 * Asks for a horizontal and a vertical shift and whether to wrap; the getters read the form.
 */
#include "OffsetDialog.h"
#include "ui_OffsetDialog.h"

OffsetDialog::OffsetDialog(const QSize &imageSize, QWidget *parent)
    : QDialog(parent), ui(new Ui::OffsetDialog)
{
    ui->setupUi(this);
    // The ranges come before the values, which they clamp. A width of 101 allows -101 to 101 and
    // starts at 50.
    ui->horizontalBox->setRange(-imageSize.width(), imageSize.width());
    ui->verticalBox->setRange(-imageSize.height(), imageSize.height());
    // Half the image each way shows a tile's seams in the middle.
    ui->horizontalBox->setValue(imageSize.width() / 2);
    ui->verticalBox->setValue(imageSize.height() / 2);
}

OffsetDialog::~OffsetDialog()
{
    delete ui;
}

int OffsetDialog::horizontal() const
{
    return ui->horizontalBox->value();
}

int OffsetDialog::vertical() const
{
    return ui->verticalBox->value();
}

bool OffsetDialog::wraps() const
{
    return ui->wrapCheck->isChecked();
}
