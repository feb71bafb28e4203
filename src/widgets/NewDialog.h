#pragma once

#include <QDialog>
#include <QSize>

namespace Ui {
class NewDialog;
}

// Asks for the pixel size of an image, typed in pixels, centimetres or inches. The pixel size is
// the master value; the width and height boxes show it in the chosen unit. Also used, retitled,
// to resize an image: setImageSize fills in the current size, imageSize reads the result.
class NewDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NewDialog(QWidget *parent = nullptr);
    ~NewDialog() override;

    // (-1, -1) unless the dialog was accepted.
    QSize imageSize() const;
    // Values in the current unit, which is Pixels unless the user changed it.
    void setImageSize(QSize size);

private slots:
    void on_buttonBox_accepted();
    void on_imagePresetCombo_currentIndexChanged(int index);
    void on_imageResCombo_currentIndexChanged(int index);
    void on_imageWHcombo_currentIndexChanged(int index);
    void on_imageRvalue_valueChanged(double arg1);
    void on_imageHvalue_valueChanged(double arg1);
    void on_imageWvalue_valueChanged(double arg1);

private:
    float pixelsPerInch() const;
    float toPixels(double value) const;
    void showPixelPanel();
    void updateRatio();

    Ui::NewDialog *ui;
    QSize newSize;
    double ratio;
    float pixelWidth;
    float pixelHeight;
    int unit;
};
