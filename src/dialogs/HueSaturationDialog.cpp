/*
 * Ties three slider and spin box pairs to one operation: work() reads hue, saturation and
 * lightness once and returns a function that adjusts the image it is given.
 */
#include "HueSaturationDialog.h"

#include "ui_HueSaturationDialog.h"

#include "Adjustments.h"
HueSaturationDialog::HueSaturationDialog(PaintWidget *canvas, QWidget *parent)
    : AdjustDialog(canvas, parent), ui(std::make_unique<Ui::HueSaturationDialog>())
{
    ui->setupUi(this);
    link(ui->sliderHue, ui->spinHue);
    link(ui->sliderSaturation, ui->spinSaturation);
    link(ui->sliderLightness, ui->spinLightness);
}

HueSaturationDialog::~HueSaturationDialog() = default;

AdjustDialog::Work HueSaturationDialog::work() const
{
    const int hue = ui->sliderHue->value();
    const int saturation = ui->sliderSaturation->value();
    const int lightness = ui->sliderLightness->value();
    // Copies the three numbers, so later slider moves do not alter work already handed out.
    return [=](const QImage &image, OperationProgress *progress) {
        return Adjustments::hueSaturation(image, hue, saturation, lightness, progress);
    };
}
