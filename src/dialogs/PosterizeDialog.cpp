#include "PosterizeDialog.h"

#include "ui_PosterizeDialog.h"

#include "Adjustments.h"
#include "PixelMapper.h"
PosterizeDialog::PosterizeDialog(PaintWidget *canvas, QWidget *parent)
    : AdjustDialog(canvas, parent), ui(std::make_unique<Ui::PosterizeDialog>())
{
    ui->setupUi(this);
    link(ui->sliderLevels, ui->spinLevels);
    // The levels it starts with change the image, so the preview shows them from the start.
    updatePreview();
}

PosterizeDialog::~PosterizeDialog() = default;

AdjustDialog::Work PosterizeDialog::work() const
{
    const ChannelTables tables = Adjustments::posterize(ui->sliderLevels->value());
    return [tables](const QImage &image, OperationProgress *progress) {
        return PixelMapper::apply(image, tables, progress);
    };
}
