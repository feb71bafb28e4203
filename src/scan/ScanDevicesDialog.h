#pragma once

#include <QDialog>
#include <QStringList>

namespace Ui {
class ScanDevicesDialog;
}

// The "Select source" dialog: lists the scan sources the helper reported and tells which one the
// user chose, numbered from 1 in list order.
class ScanDevicesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ScanDevicesDialog(QWidget *parent);
    ~ScanDevicesDialog() override;

    void setDevices(const QStringList &devices);
    int selectedDevice() const { return deviceNumber; }

private slots:
    void on_listWidget_currentRowChanged(int currentRow);

private:
    Ui::ScanDevicesDialog *ui;
    int deviceNumber;
};
