#pragma once

#include <QDialog>

namespace Ui {
class prefsDialog;
}

// The preferences: the multi-window mode, the maximised start, the JPEG quality and how often
// documents are copied for recovery, read from the settings store when the dialog is built and
// written back on OK only where they changed.
class prefsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit prefsDialog(QWidget *parent = nullptr);
    ~prefsDialog() override;

private slots:
    void on_buttonBox_accepted();

private:
    Ui::prefsDialog *ui;
};
