#include "NewDialog.h"
#include "ui_NewDialog.h"

#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace {
const double cmPerInch = 2.54;

enum Unit
{
    Pixels = 0,
    Cm = 1,
    Inches = 2
};
enum ResolutionUnit
{
    PixelsPerCm = 0,
    PixelsPerInch = 1
};
} // namespace

NewDialog::NewDialog(int maximumSide, QWidget *parent)
    : QDialog(parent), ui(new Ui::NewDialog), newSize(-1, -1), ratio(4.0f / 3.0f), pixelWidth(800),
      pixelHeight(600), unit(Pixels), sideLimit(qMax(1, maximumSide))
{
    ui->setupUi(this);
    ui->pixelWvalue->setMaximum(sideLimit);
    ui->pixelHvalue->setMaximum(sideLimit);
    ui->imageResCombo->setCurrentIndex(PixelsPerInch);
    ui->imageRvalue->setValue(96);
    pixelWidth = qMin(pixelWidth, sideLimit);
    pixelHeight = qMin(pixelHeight, sideLimit);
    ui->resamplingLabel->hide();
    ui->resamplingCombo->hide();
    showSize();
    showPixelPanel();
}

NewDialog::~NewDialog()
{
    delete ui;
}

QSize NewDialog::imageSize() const
{
    return newSize;
}

void NewDialog::setImageSize(QSize size)
{
    const int longest = qMax(size.width(), size.height());
    if (longest > sideLimit) {
        sideLimit = longest;
        ui->pixelWvalue->setMaximum(sideLimit);
        ui->pixelHvalue->setMaximum(sideLimit);
    }
    pixelWidth = qMax(0, size.width());
    pixelHeight = qMax(0, size.height());
    showSize();
    showPixelPanel();
    updateRatio();
}

void NewDialog::offerResampling(int index)
{
    ui->resamplingLabel->show();
    ui->resamplingCombo->show();
    ui->resamplingCombo->setCurrentIndex(index);
}

int NewDialog::resampling() const
{
    return ui->resamplingCombo->currentIndex();
}

void NewDialog::setRatioLocked(bool locked)
{
    ui->lockedRatioButton->setChecked(locked);
}

double NewDialog::pixelsPerInch() const
{
    const double value = ui->imageRvalue->value();
    return ui->imageResCombo->currentIndex() == PixelsPerInch ? value : value * cmPerInch;
}

int NewDialog::toPixels(double value) const
{
    double pixels = value;
    if (unit == Cm)
        pixels = value * pixelsPerInch() / cmPerInch;
    else if (unit == Inches)
        pixels = value * pixelsPerInch();
    // Rounded, not truncated: 16.93 cm at 96 pixels per inch is 639.87 pixels and means 640.
    return int(std::lround(qBound(0.0, pixels, double(sideLimit))));
}

double NewDialog::fromPixels(int pixels, double ppi) const
{
    if (unit == Cm)
        return pixels / ppi * cmPerInch;
    if (unit == Inches)
        return pixels / ppi;
    return pixels;
}

void NewDialog::showSize()
{
    const double ppi = pixelsPerInch();
    const bool physical = unit != Pixels;
    {
        // Quietly: a value rounded or clamped on the way is replaced below from the pixel size,
        // which must not follow it.
        const QSignalBlocker blockWidth(ui->imageWvalue);
        const QSignalBlocker blockHeight(ui->imageHvalue);
        for (QDoubleSpinBox *box : {ui->imageWvalue, ui->imageHvalue}) {
            box->setDecimals(physical ? 2 : 0);
            // Rounded up to the hundredths the boxes show, so that the largest size can still
            // be entered; toPixels holds the result to the maximum.
            if (!physical)
                box->setMaximum(sideLimit);
            else if (ppi > 0)
                box->setMaximum(std::ceil(fromPixels(sideLimit, ppi) * 100) / 100);
        }
    }
    // Without a resolution there is no physical size to show; the boxes keep their values and
    // the pixel size is kept until a resolution is entered.
    if (physical && ppi <= 0)
        return;
    ui->imageWvalue->setValue(fromPixels(pixelWidth, ppi));
    ui->imageHvalue->setValue(fromPixels(pixelHeight, ppi));
}

void NewDialog::showPixelPanel()
{
    ui->pixelWvalue->setValue(pixelWidth);
    ui->pixelHvalue->setValue(pixelHeight);
    ui->memoryValue->setValue(double(pixelWidth) * pixelHeight * 3 / (1024 * 1024));
    // An image needs at least one pixel each way.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(pixelWidth >= 1 && pixelHeight >= 1);
}

void NewDialog::updateRatio()
{
    // A side of 0 has no ratio; keeping the last one keeps infinities out of the locked boxes.
    if (pixelWidth > 0 && pixelHeight > 0)
        ratio = double(pixelWidth) / pixelHeight;
}

void NewDialog::on_buttonBox_accepted()
{
    newSize = QSize(pixelWidth, pixelHeight);
}

void NewDialog::on_imagePresetCombo_currentIndexChanged(int index)
{
    static const QSize presets[] = {{100, 100}, {640, 480}, {800, 600}};
    if (index >= 0 && index < 3) {
        pixelWidth = qMin(presets[index].width(), sideLimit);
        pixelHeight = qMin(presets[index].height(), sideLimit);
    }
    showSize();
    showPixelPanel();
}

void NewDialog::on_imageResCombo_currentIndexChanged(int index)
{
    const double value = ui->imageRvalue->value();
    ui->imageRvalue->setValue(index == PixelsPerInch ? value * cmPerInch : value / cmPerInch);
}

void NewDialog::on_imageWHcombo_currentIndexChanged(int index)
{
    if (index < Pixels || index > Inches)
        return;
    unit = index;
    showSize();
}

void NewDialog::on_imageRvalue_valueChanged(double)
{
    showSize();
}

void NewDialog::on_imageWvalue_valueChanged(double)
{
    pixelWidth = toPixels(ui->imageWvalue->value());
    showPixelPanel();
    if (!ui->lockedRatioButton->isChecked()) {
        updateRatio();
        return;
    }
    // Only the box the user is editing drives the other; the cascaded change stops here.
    if (ui->imageWvalue->hasFocus())
        ui->imageHvalue->setValue(ui->imageWvalue->value() / ratio);
}

void NewDialog::on_imageHvalue_valueChanged(double)
{
    pixelHeight = toPixels(ui->imageHvalue->value());
    showPixelPanel();
    if (!ui->lockedRatioButton->isChecked()) {
        updateRatio();
        return;
    }
    if (ui->imageHvalue->hasFocus())
        ui->imageWvalue->setValue(ui->imageHvalue->value() * ratio);
}
