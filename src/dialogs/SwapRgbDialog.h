#pragma once

#include "AdjustDialog.h"

#include <memory>

namespace Ui {
class SwapRgbDialog;
}

// Any order of the red, green and blue channels.
class SwapRgbDialog : public AdjustDialog
{
    Q_OBJECT
public:
    SwapRgbDialog(PaintWidget *canvas, QWidget *parent = nullptr);
    ~SwapRgbDialog() override;

    Work work() const override;

private:
    std::unique_ptr<Ui::SwapRgbDialog> ui;
};
