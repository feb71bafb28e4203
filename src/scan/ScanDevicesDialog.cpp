/*
 * Fills the list with scan sources and follows its current row, kept as a number counted from 1.
 */
#include "ScanDevicesDialog.h"

#include "ui_ScanDevicesDialog.h"

ScanDevicesDialog::ScanDevicesDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::ScanDevicesDialog), deviceNumber(1)
{
    ui->setupUi(this);
}

ScanDevicesDialog::~ScanDevicesDialog()
{
    delete ui;
}

void ScanDevicesDialog::setDevices(const QStringList &devices)
{
    ui->listWidget->addItems(devices);
    // The stored number 1 selects row 0.
    ui->listWidget->setCurrentRow(deviceNumber - 1);
}

void ScanDevicesDialog::on_listWidget_currentRowChanged(int currentRow)
{
    deviceNumber = currentRow + 1;
}
