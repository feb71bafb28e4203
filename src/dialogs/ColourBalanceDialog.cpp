/*
 * Lets three sliders edit nine shifts, one per colour pair and tone. takeSliders() stores the
 * sliders under the current tone, showTone() loads another tone into them, and work() combines the
 * stored shifts with the sliders' present values into channel tables.
 */
#include "ColourBalanceDialog.h"

#include "PixelMapper.h"
#include "ui_ColourBalanceDialog.h"

ColourBalanceDialog::ColourBalanceDialog(PaintWidget *canvas, QWidget *parent)
    : AdjustDialog(canvas, parent), ui(std::make_unique<Ui::ColourBalanceDialog>())
{
    ui->setupUi(this);
    link(ui->sliderCyanRed, ui->spinCyanRed);
    link(ui->sliderMagentaGreen, ui->spinMagentaGreen);
    link(ui->sliderYellowBlue, ui->spinYellowBlue);
    for (QSlider *slider : {ui->sliderCyanRed, ui->sliderMagentaGreen, ui->sliderYellowBlue})
        connect(slider, &QSlider::valueChanged, this, &ColourBalanceDialog::takeSliders);
    // toggled also fires for the button being switched off, so just the one switched on loads its
    // tone.
    connect(ui->radioShadows, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showTone(Shadows);
    });
    connect(ui->radioMidtones, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showTone(Midtones);
    });
    connect(ui->radioHighlights, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showTone(Highlights);
    });
}

ColourBalanceDialog::~ColourBalanceDialog() = default;

void ColourBalanceDialog::showTone(Tone shown)
{
    // The tone being left needs no saving here, as takeSliders() stored it at each slider move.
    tone = shown;
    // Without this flag the first setValue() would make takeSliders() store the other two sliders,
    // still showing the old tone, as shifts of the new one.
    showing = true;
    ui->sliderCyanRed->setValue(shifts[0][tone]);
    ui->sliderMagentaGreen->setValue(shifts[1][tone]);
    ui->sliderYellowBlue->setValue(shifts[2][tone]);
    showing = false;
    updatePreview();
}

void ColourBalanceDialog::takeSliders()
{
    if (showing)
        return;
    shifts[0][tone] = ui->sliderCyanRed->value();
    shifts[1][tone] = ui->sliderMagentaGreen->value();
    shifts[2][tone] = ui->sliderYellowBlue->value();
}

AdjustDialog::Work ColourBalanceDialog::work() const
{
    // The sliders are read first: the preview of a move asks before takeSliders() has run.
    auto values = shifts;
    values[0][tone] = ui->sliderCyanRed->value();
    values[1][tone] = ui->sliderMagentaGreen->value();
    values[2][tone] = ui->sliderYellowBlue->value();
    // Gathers one pair's row by tone: shift(1) holds the magenta-green shifts for shadows,
    // midtones and highlights.
    const auto shift = [&](int pair) {
        return Adjustments::ToneShift{values[pair][Shadows], values[pair][Midtones],
                                      values[pair][Highlights]};
    };
    const ChannelTables tables = Adjustments::colourBalance(shift(0), shift(1), shift(2));
    return [tables](const QImage &image, OperationProgress *progress) {
        return PixelMapper::apply(image, tables, progress);
    };
}
