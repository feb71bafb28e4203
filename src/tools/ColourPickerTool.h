#pragma once

#include "Tool.h"

struct ColourPickerToolPrivate;

// The dropper: takes the clicked pixel's colour as the primary (left button) or secondary (right
// button) colour. It never paints.
class ColourPickerTool : public Tool
{
    Q_OBJECT
public:
    explicit ColourPickerTool(QObject *parent = nullptr);
    ~ColourPickerTool() override;

    void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button) override;
    // A crosshair: the pixel taken is the one under its centre.
    QCursor cursor() override;

private:
    ColourPickerToolPrivate *d;
};
