#include "NewDialog.h"
#include "ui_NewDialog.h"

#include <QPushButton>

namespace {
const float cmPerInch = 2.54f;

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

NewDialog::NewDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::NewDialog), newSize(-1, -1), ratio(4.0f / 3.0f), pixelWidth(800),
      pixelHeight(600), unit(Pixels)
{
    ui->setupUi(this);
    ui->imageResCombo->setCurrentIndex(PixelsPerInch);
    ui->imageRvalue->setValue(96);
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
    ui->imageWvalue->setValue(size.width());
    ui->imageHvalue->setValue(size.height());
}

float NewDialog::pixelsPerInch() const
{
    const float value = float(ui->imageRvalue->value());
    return ui->imageResCombo->currentIndex() == PixelsPerInch ? value : value * cmPerInch;
}

float NewDialog::toPixels(double value) const
{
    switch (unit) {
    case Cm:
        return float(value * double(pixelsPerInch()) / double(cmPerInch));
    case Inches:
        return float(value * double(pixelsPerInch()));
    default:
        return float(value);
    }
}

void NewDialog::showPixelPanel()
{
    ui->pixelWvalue->setValue(pixelWidth);
    ui->pixelHvalue->setValue(pixelHeight);
    ui->memoryValue->setValue(pixelWidth * pixelHeight * 3 * (1.0f / 1024) * (1.0f / 1024));
    // An image needs at least one pixel each way.
    ui->buttonBox->button(QDialogButtonBox::Ok)
        ->setEnabled(int(pixelWidth) >= 1 && int(pixelHeight) >= 1);
}

void NewDialog::updateRatio()
{
    // A side of 0 has no ratio; keeping the last one keeps infinities out of the locked boxes.
    if (pixelWidth > 0 && pixelHeight > 0)
        ratio = pixelWidth / pixelHeight;
}

void NewDialog::on_buttonBox_accepted()
{
    newSize = QSize(int(pixelWidth), int(pixelHeight));
}

void NewDialog::on_imagePresetCombo_currentIndexChanged(int index)
{
    static const QSize presets[] = {{100, 100}, {640, 480}, {800, 600}};
    if (index >= 0 && index < 3) {
        pixelWidth = presets[index].width();
        pixelHeight = presets[index].height();
    }
    on_imageWHcombo_currentIndexChanged(unit);
}

void NewDialog::on_imageResCombo_currentIndexChanged(int index)
{
    const double value = ui->imageRvalue->value();
    ui->imageRvalue->setValue(index == PixelsPerInch ? value * double(cmPerInch)
                                                     : value / double(cmPerInch));
}

void NewDialog::on_imageWHcombo_currentIndexChanged(int index)
{
    const float ppi = pixelsPerInch();
    switch (index) {
    case Pixels:
        unit = Pixels;
        ui->imageWvalue->setValue(pixelWidth);
        ui->imageHvalue->setValue(pixelHeight);
        ui->imageWvalue->setDecimals(0);
        ui->imageHvalue->setDecimals(0);
        break;
    case Cm:
    case Inches:
        unit = index;
        ui->imageWvalue->setDecimals(2);
        ui->imageHvalue->setDecimals(2);
        // Without a resolution there is no physical size to show; the boxes keep their values
        // and the pixel size is kept until a resolution is entered.
        if (ppi <= 0)
            break;
        if (index == Cm) {
            ui->imageWvalue->setValue(pixelWidth / ppi * cmPerInch);
            ui->imageHvalue->setValue(pixelHeight / ppi * cmPerInch);
        } else {
            ui->imageWvalue->setValue(pixelWidth / ppi);
            ui->imageHvalue->setValue(pixelHeight / ppi);
        }
        break;
    default:
        break;
    }
}

void NewDialog::on_imageRvalue_valueChanged(double)
{
    on_imageWHcombo_currentIndexChanged(unit);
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
