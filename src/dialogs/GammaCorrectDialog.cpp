/*
 * Turns slider positions into a gamma operation. The check box decides which sliders count:
 * showMode() enables that set and work() reads it, so both must test the same state. work() builds
 * the channel tables from the positions at that moment, and the function it returns maps an image
 * through them without looking at the widgets again.
 */
#include "GammaCorrectDialog.h"

#include "Adjustments.h"
#include "PixelMapper.h"
#include "ui_GammaCorrectDialog.h"

GammaCorrectDialog::GammaCorrectDialog(PaintWidget *canvas, QWidget *parent)
    : AdjustDialog(canvas, parent), ui(std::make_unique<Ui::GammaCorrectDialog>())
{
    ui->setupUi(this);
    link(ui->sliderGamma, ui->spinGamma);
    link(ui->sliderRed, ui->spinRed);
    link(ui->sliderGreen, ui->spinGreen);
    link(ui->sliderBlue, ui->spinBlue);
    // No slider moves on a toggle, yet work() now reads different ones, so the preview has to be
    // renewed here.
    connect(ui->cbPerChannel, &QCheckBox::toggled, this, [this] {
        showMode();
        updatePreview();
    });
    // Channels start from the common gamma when they are first shown.
    connect(ui->sliderGamma, &QSlider::valueChanged, this, [this](int value) {
        // Runs on each change of the common slider, so it overwrites gammas set per channel
        // earlier.
        for (QSlider *slider : {ui->sliderRed, ui->sliderGreen, ui->sliderBlue})
            slider->setValue(value);
    });
    showMode();
}

GammaCorrectDialog::~GammaCorrectDialog() = default;

void GammaCorrectDialog::showMode()
{
    const bool perChannel = ui->cbPerChannel->isChecked();
    const QList<QWidget *> common = {ui->labelGamma, ui->sliderGamma, ui->spinGamma};
    const QList<QWidget *> channels = {ui->labelRed,   ui->sliderRed,   ui->spinRed,
                                       ui->labelGreen, ui->sliderGreen, ui->spinGreen,
                                       ui->labelBlue,  ui->sliderBlue,  ui->spinBlue};
    for (QWidget *widget : common)
        widget->setEnabled(!perChannel);
    for (QWidget *widget : channels)
        widget->setEnabled(perChannel);
}

AdjustDialog::Work GammaCorrectDialog::work() const
{
    const bool perChannel = ui->cbPerChannel->isChecked();
    // The sliders count in hundredths: 220 gives a gamma of 2.2.
    const double all = ui->sliderGamma->value() / 100.0;
    const ChannelTables tables = perChannel ? Adjustments::gamma(ui->sliderRed->value() / 100.0,
                                                                 ui->sliderGreen->value() / 100.0,
                                                                 ui->sliderBlue->value() / 100.0)
                                            : Adjustments::gamma(all, all, all);
    return [tables](const QImage &image, OperationProgress *progress) {
        return PixelMapper::apply(image, tables, progress);
    };
}
