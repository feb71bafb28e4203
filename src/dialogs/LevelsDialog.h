#pragma once

#include "AdjustDialog.h"
#include "Adjustments.h"

#include <array>
#include <memory>

namespace Ui {
class LevelsDialog;
}

// Input black, grey and white points and the output range, for all channels together and for
// each alone, over the histogram of the image.
class LevelsDialog : public AdjustDialog
{
    Q_OBJECT
public:
    LevelsDialog(PaintWidget *canvas, QWidget *parent = nullptr);
    ~LevelsDialog() override;

    Work work() const override;

private:
    void showChannel(int channel);
    void takeBoxes();
    void reset();

    // All channels together first, then red, green and blue.
    std::array<Adjustments::Levels, 4> levels;
    int channel = 0;
    bool showing = false;
    std::unique_ptr<Ui::LevelsDialog> ui;
};
