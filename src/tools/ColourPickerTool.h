#pragma once

#include "Tool.h"

struct ColourPickerToolPrivate;

// The dropper: asks for the clicked pixel's colour as the primary (left button) or secondary
// (right button) colour. It never paints.
class ColourPickerTool : public Tool
{
    Q_OBJECT
public:
    explicit ColourPickerTool(QObject *parent = nullptr);
    ~ColourPickerTool() override;

    void mousePress(const QPoint &point, Qt::MouseButton button) override;
    // A crosshair: the pixel taken is the one under its centre.
    QCursor cursor() override;

signals:
    void pickPrimaryColor(QPoint point);
    void pickSecondaryColor(QPoint point);

private:
    ColourPickerToolPrivate *d;
};
