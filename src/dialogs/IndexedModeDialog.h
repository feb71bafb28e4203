#pragma once

#include <QDialog>

namespace Ui {
class IndexedModeDialog;
}

// Asks how many colours the image keeps, and whether they are dithered.
class IndexedModeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit IndexedModeDialog(QWidget *parent = nullptr);
    ~IndexedModeDialog() override;

    int colours() const;
    bool dithers() const;

private:
    Ui::IndexedModeDialog *ui;
};
