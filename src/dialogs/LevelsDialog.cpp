/*
 * Keeps four sets of levels and edits one at a time through a single group of boxes. showChannel()
 * moves a set into the boxes; takeBoxes() moves the boxes back into the set and renews the
 * preview. work() combines all four sets into tables, whichever is on show, so changing the
 * channel alone needs no new preview.
 */
#include "LevelsDialog.h"

#include "Histogram.h"
#include "PaintWidget.h"
#include "PixelMapper.h"
#include "ui_LevelsDialog.h"

LevelsDialog::LevelsDialog(PaintWidget *canvas, QWidget *parent)
    : AdjustDialog(canvas, parent), ui(std::make_unique<Ui::LevelsDialog>())
{
    ui->setupUi(this);
    if (canvas)
        ui->histogram->setHistogram(Histogram(canvas->image()));
    for (QSpinBox *box :
         {ui->spinInputBlack, ui->spinInputWhite, ui->spinOutputBlack, ui->spinOutputWhite})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &LevelsDialog::takeBoxes);
    connect(ui->spinInputGrey, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &LevelsDialog::takeBoxes);
    connect(ui->comboChannel, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &LevelsDialog::showChannel);
    connect(ui->buttonReset, &QPushButton::clicked, this, &LevelsDialog::reset);
    showChannel(0);
}

LevelsDialog::~LevelsDialog() = default;

void LevelsDialog::showChannel(int shown)
{
    // A combo box reports -1 when nothing is selected; that counts as the first set.
    channel = qBound(0, shown, 3);
    static const Histogram::Channel channels[] = {Histogram::Luminance, Histogram::Red,
                                                  Histogram::Green, Histogram::Blue};
    ui->histogram->setChannel(channels[channel]);
    const Adjustments::Levels &current = levels[size_t(channel)];
    // Without the flag, the first box to change would call takeBoxes(), which would store the
    // other boxes' old values over this set while `current` is still being read.
    showing = true;
    ui->spinInputBlack->setValue(current.inputBlack);
    ui->spinInputGrey->setValue(current.grey);
    ui->spinInputWhite->setValue(current.inputWhite);
    ui->spinOutputBlack->setValue(current.outputBlack);
    ui->spinOutputWhite->setValue(current.outputWhite);
    showing = false;
    ui->histogram->setLevels(current.inputBlack, current.grey, current.inputWhite);
}

void LevelsDialog::takeBoxes()
{
    if (showing)
        return;
    // The white point stays above the black point.
    if (ui->spinInputWhite->value() <= ui->spinInputBlack->value() + 1)
        ui->spinInputWhite->setValue(ui->spinInputBlack->value() + 2);
    // A black of 100 with a white of 101 has just moved the white to 102, which ran this method
    // once inside itself, so the boxes are read only now.
    Adjustments::Levels &current = levels[size_t(channel)];
    current.inputBlack = ui->spinInputBlack->value();
    current.grey = ui->spinInputGrey->value();
    current.inputWhite = ui->spinInputWhite->value();
    current.outputBlack = ui->spinOutputBlack->value();
    current.outputWhite = ui->spinOutputWhite->value();
    ui->histogram->setLevels(current.inputBlack, current.grey, current.inputWhite);
    updatePreview();
}

void LevelsDialog::reset()
{
    // Clears all four sets, not only the one on show. showChannel() does not renew the preview,
    // hence the call after it.
    levels.fill(Adjustments::Levels());
    showChannel(channel);
    updatePreview();
}

AdjustDialog::Work LevelsDialog::work() const
{
    const ChannelTables tables = Adjustments::levels(levels[0], levels[1], levels[2], levels[3]);
    return [tables](const QImage &image, OperationProgress *progress) {
        return PixelMapper::apply(image, tables, progress);
    };
}
