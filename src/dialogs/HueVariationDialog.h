#pragma once

#include "AdjustDialog.h"

#include <QVector>

#include <memory>

class QToolButton;

namespace Ui {
class HueVariationDialog;
}

// The hue of the whole image turned by an angle, chosen from a row of small copies of the image
// turned by steps of 30 degrees or set exactly.
class HueVariationDialog : public AdjustDialog
{
    Q_OBJECT
public:
    HueVariationDialog(PaintWidget *canvas, QWidget *parent = nullptr);
    ~HueVariationDialog() override;

    Work work() const override;

    // The angles of the thumbnails, left to right.
    static QVector<int> thumbnailAngles();

private:
    void markThumbnail(int angle);

    QVector<QToolButton *> thumbnails;
    std::unique_ptr<Ui::HueVariationDialog> ui;
};
