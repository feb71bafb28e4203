#pragma once

#include "AdjustDialog.h"

#include <memory>

namespace Ui {
class DuotoneDialog;
}

// Maps the luminance between a colour for the shadows and one for the highlights.
class DuotoneDialog : public AdjustDialog
{
    Q_OBJECT
public:
    DuotoneDialog(PaintWidget *canvas, QWidget *parent = nullptr);
    ~DuotoneDialog() override;

    Work work() const override;

private:
    std::unique_ptr<Ui::DuotoneDialog> ui;
};
