#pragma once

#include "AdjustDialog.h"
#include "Adjustments.h"

#include <array>
#include <memory>

namespace Ui {
class ColourBalanceDialog;
}

// Shifts between cyan and red, magenta and green, yellow and blue, for the shadows, midtones and
// highlights each; the sliders show the tones chosen above them.
class ColourBalanceDialog : public AdjustDialog
{
    Q_OBJECT
public:
    ColourBalanceDialog(PaintWidget *canvas, QWidget *parent = nullptr);
    ~ColourBalanceDialog() override;

    Work work() const override;

private:
    enum Tone
    {
        Shadows,
        Midtones,
        Highlights
    };
    void showTone(Tone tone);
    void takeSliders();

    // Per pair of colours (cyan-red, magenta-green, yellow-blue), the shift of each tone.
    std::array<std::array<int, 3>, 3> shifts{};
    Tone tone = Midtones;
    bool showing = false;
    std::unique_ptr<Ui::ColourBalanceDialog> ui;
};
