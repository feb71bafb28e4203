/*
 * Declares an adjustment dialog whose work() packs the chosen number of levels into a job applied
 * to an image.
 */
#pragma once

#include "AdjustDialog.h"

#include <memory>

namespace Ui {
class PosterizeDialog;
}

// The number of levels each channel keeps.
class PosterizeDialog : public AdjustDialog
{
    Q_OBJECT
public:
    PosterizeDialog(PaintWidget *canvas, QWidget *parent = nullptr);
    ~PosterizeDialog() override;

    Work work() const override;

private:
    std::unique_ptr<Ui::PosterizeDialog> ui;
};
