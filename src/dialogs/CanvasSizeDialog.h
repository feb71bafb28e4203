#pragma once

#include "ImageGeometry.h"

#include <QDialog>
#include <QSize>

class QToolButton;

namespace Ui {
class CanvasSizeDialog;
}

// Asks for a new canvas size, in pixels or in percent of the current one, and where the image
// goes on it (a 3 x 3 grid of anchors); the new area is transparent or the secondary colour.
class CanvasSizeDialog : public QDialog
{
    Q_OBJECT
public:
    CanvasSizeDialog(const QSize &current, int maximumSide, QWidget *parent = nullptr);
    ~CanvasSizeDialog() override;

    QSize canvasSize() const;
    ImageGeometry::Anchor anchor() const { return chosen; }
    bool fillsWithSecondaryColour() const;
    void setCanvasSize(const QSize &size);
    void setAnchor(ImageGeometry::Anchor anchor);

private:
    bool inPercent() const;
    void showUnit();
    void follow(bool widthChanged);

    Ui::CanvasSizeDialog *ui;
    QSize original;
    int sideLimit;
    ImageGeometry::Anchor chosen;
    QToolButton *anchors[3][3] = {};
};
