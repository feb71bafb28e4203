#pragma once

#include <QDialog>
#include <QSize>

namespace Ui {
class NewDialog;
}

// Asks for the pixel size of an image, typed in pixels, centimetres or inches. The pixel size is
// the master value; the width and height boxes show it in the chosen unit, and conversions either
// way round to the nearest, so a size comes back as it went out in every unit. Also used,
// retitled, to resize an image: setImageSize fills in the current size, imageSize reads the
// result.
class NewDialog : public QDialog
{
    Q_OBJECT
public:
    // `maximumSide` is the longest side in pixels that the boxes accept, in every unit: the
    // largest image the editor opens.
    explicit NewDialog(int maximumSide, QWidget *parent = nullptr);
    ~NewDialog() override;

    // (-1, -1) unless the dialog was accepted.
    QSize imageSize() const;
    // The pixel size to start from, shown in the current unit. A side beyond the maximum raises
    // the maximum: an image that exists keeps its size unless the user changes it.
    void setImageSize(QSize size);
    // For resizing: offers the ways of resampling (nearest neighbour, bilinear, Lanczos, in the
    // order of ImageResize::Resampling), with `index` chosen. New images have none to offer.
    void offerResampling(int index);
    int resampling() const;
    void setRatioLocked(bool locked);

private slots:
    void on_buttonBox_accepted();
    void on_imagePresetCombo_currentIndexChanged(int index);
    void on_imageResCombo_currentIndexChanged(int index);
    void on_imageWHcombo_currentIndexChanged(int index);
    void on_imageRvalue_valueChanged(double arg1);
    void on_imageHvalue_valueChanged(double arg1);
    void on_imageWvalue_valueChanged(double arg1);

private:
    double pixelsPerInch() const;
    // A box's value in the current unit as whole pixels, within the maximum.
    int toPixels(double value) const;
    double fromPixels(int pixels, double ppi) const;
    // Shows the pixel size in the current unit, with the boxes' range and decimals to match.
    void showSize();
    void showPixelPanel();
    void updateRatio();

    Ui::NewDialog *ui;
    QSize newSize;
    double ratio;
    int pixelWidth;
    int pixelHeight;
    int unit;
    int sideLimit;
};
