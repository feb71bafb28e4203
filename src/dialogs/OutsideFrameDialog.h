#pragma once

#include <QColor>
#include <QDialog>

namespace Ui {
class OutsideFrameDialog;
}

// Asks for the width and colour of a frame around the image.
class OutsideFrameDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OutsideFrameDialog(const QColor &colour, QWidget *parent = nullptr);
    ~OutsideFrameDialog() override;

    int frameWidth() const;
    QColor colour() const;

private:
    Ui::OutsideFrameDialog *ui;
};
