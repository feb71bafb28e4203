#pragma once

#include "AdjustDialog.h"

#include <memory>

namespace Ui {
class ReplaceColourDialog;
}

// Replaces the colours near one, picked on the image or chosen, by a new colour.
class ReplaceColourDialog : public AdjustDialog
{
    Q_OBJECT
public:
    ReplaceColourDialog(PaintWidget *canvas, QWidget *parent = nullptr);
    ~ReplaceColourDialog() override;

    Work work() const override;

    // Takes the colour to replace from the image pixel under the screen position `global`;
    // false, and nothing changed, when no pixel of the image is there.
    bool pickAt(const QPoint &global);
    bool isPicking() const { return picking; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The dialog is modal, so it takes the mouse to hear a click on the canvas.
    void startPicking();
    void stopPicking();

    bool picking = false;
    std::unique_ptr<Ui::ReplaceColourDialog> ui;
};
