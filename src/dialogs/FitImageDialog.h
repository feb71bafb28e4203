#pragma once

#include <QDialog>
#include <QSize>

namespace Ui {
class FitImageDialog;
}

// Asks for the box the image is scaled to fit in.
class FitImageDialog : public QDialog
{
    Q_OBJECT
public:
    FitImageDialog(const QSize &current, int maximumSide, QWidget *parent = nullptr);
    ~FitImageDialog() override;

    QSize box() const;

private:
    Ui::FitImageDialog *ui;
};
