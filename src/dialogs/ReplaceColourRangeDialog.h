#pragma once

#include "AdjustDialog.h"

#include <memory>

namespace Ui {
class ReplaceColourRangeDialog;
}

// A range of hues turned and their saturation changed.
class ReplaceColourRangeDialog : public AdjustDialog
{
    Q_OBJECT
public:
    ReplaceColourRangeDialog(PaintWidget *canvas, QWidget *parent = nullptr);
    ~ReplaceColourRangeDialog() override;

    Work work() const override;

private:
    std::unique_ptr<Ui::ReplaceColourRangeDialog> ui;
};
