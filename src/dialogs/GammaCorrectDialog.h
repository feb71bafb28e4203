#pragma once

#include "AdjustDialog.h"

#include <memory>

namespace Ui {
class GammaCorrectDialog;
}

// One gamma for all channels, or one for each.
class GammaCorrectDialog : public AdjustDialog
{
    Q_OBJECT
public:
    GammaCorrectDialog(PaintWidget *canvas, QWidget *parent = nullptr);
    ~GammaCorrectDialog() override;

    Work work() const override;

private:
    void showMode();

    std::unique_ptr<Ui::GammaCorrectDialog> ui;
};
