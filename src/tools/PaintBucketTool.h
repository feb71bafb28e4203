#pragma once

#include "Tool.h"

// Fills the connected area of the clicked colour, and of the colours within the tolerance of it,
// with the primary (left button) or secondary (right button) colour. The environment runs the
// fill, which may take a while on a large image, as a step of the document's history.
class PaintBucketTool : public Tool
{
    Q_OBJECT
public:
    explicit PaintBucketTool(QObject *parent = nullptr);

    void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button) override;
    // A crosshair: the fill starts at the pixel under its centre.
    QCursor cursor() override;

    // In 8-bit levels of colour distance, as the wand's; 0 fills only the clicked colour.
    void setTolerance(int tolerance) { fillTolerance = tolerance; }
    int tolerance() const { return fillTolerance; }

private:
    int fillTolerance = 0;
};
