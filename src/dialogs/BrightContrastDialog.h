/*
 * A thin AdjustDialog subclass that owns its form and supplies work(), leaving preview and closing
 * to the base.
 */
#pragma once

#include "AdjustDialog.h"

#include <memory>

namespace Ui {
class BrightContrastDialog;
}

// Brightness and contrast, each from -100 to 100.
class BrightContrastDialog : public AdjustDialog
{
    Q_OBJECT
public:
    BrightContrastDialog(PaintWidget *canvas, QWidget *parent = nullptr);
    ~BrightContrastDialog() override;

    Work work() const override;

private:
    std::unique_ptr<Ui::BrightContrastDialog> ui;
};
