/*
 * Links two sliders to the base's live preview and turns their values into channel tables. The
 * tables are computed once per work() call and captured by value, so applying them to an image
 * reads no widget.
 */
#include "BrightContrastDialog.h"

#include "ui_BrightContrastDialog.h"

#include "Adjustments.h"
#include "PixelMapper.h"
BrightContrastDialog::BrightContrastDialog(PaintWidget *canvas, QWidget *parent)
    : AdjustDialog(canvas, parent), ui(std::make_unique<Ui::BrightContrastDialog>())
{
    ui->setupUi(this);
    link(ui->sliderBrightness, ui->spinBrightness);
    link(ui->sliderContrast, ui->spinContrast);
}

BrightContrastDialog::~BrightContrastDialog() = default;

AdjustDialog::Work BrightContrastDialog::work() const
{
    const ChannelTables tables =
        Adjustments::brightnessContrast(ui->sliderBrightness->value(), ui->sliderContrast->value());
    return [tables](const QImage &image, OperationProgress *progress) {
        return PixelMapper::apply(image, tables, progress);
    };
}
