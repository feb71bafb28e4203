/*
 * Ties four slider and spin box pairs to a preview that turns the hues of a range and changes
 * their saturation. work() copies the values into its job, which therefore does not depend on the
 * widgets later.
 */
#include "ReplaceColourRangeDialog.h"

#include "ui_ReplaceColourRangeDialog.h"

#include "Adjustments.h"
ReplaceColourRangeDialog::ReplaceColourRangeDialog(PaintWidget *canvas, QWidget *parent)
    : AdjustDialog(canvas, parent), ui(std::make_unique<Ui::ReplaceColourRangeDialog>())
{
    ui->setupUi(this);
    link(ui->sliderFirstHue, ui->spinFirstHue);
    link(ui->sliderLastHue, ui->spinLastHue);
    link(ui->sliderHueShift, ui->spinHueShift);
    link(ui->sliderSaturation, ui->spinSaturation);
    updatePreview();
}

ReplaceColourRangeDialog::~ReplaceColourRangeDialog() = default;

AdjustDialog::Work ReplaceColourRangeDialog::work() const
{
    // First may exceed last: 330 to 30 is then taken as the range through 0.
    const int first = ui->sliderFirstHue->value();
    const int last = ui->sliderLastHue->value();
    const int shift = ui->sliderHueShift->value();
    const int saturation = ui->sliderSaturation->value();
    return [=](const QImage &image, OperationProgress *progress) {
        return Adjustments::replaceColourRange(image, first, last, shift, saturation, progress);
    };
}
