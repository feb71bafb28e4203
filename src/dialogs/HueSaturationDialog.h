#pragma once

#include "AdjustDialog.h"

#include <memory>

namespace Ui {
class HueSaturationDialog;
}

// A turn of the hue, and changes of saturation and lightness.
class HueSaturationDialog : public AdjustDialog
{
    Q_OBJECT
public:
    HueSaturationDialog(PaintWidget *canvas, QWidget *parent = nullptr);
    ~HueSaturationDialog() override;

    Work work() const override;

private:
    std::unique_ptr<Ui::HueSaturationDialog> ui;
};
