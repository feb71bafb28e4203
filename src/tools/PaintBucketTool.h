#pragma once

#include "Tool.h"

// Asks for the connected area of the clicked colour, and of the colours within the tolerance of
// it, to be filled with the primary (left button) or secondary (right button) colour. The fill
// itself is the main window's business.
class PaintBucketTool : public Tool
{
    Q_OBJECT
public:
    explicit PaintBucketTool(QObject *parent = nullptr);

    void mousePress(const QPoint &point, Qt::MouseButton button) override;
    // A crosshair: the fill starts at the pixel under its centre.
    QCursor cursor() override;

    // In 8-bit levels of colour distance, as the wand's; 0 fills only the clicked colour.
    void setTolerance(int tolerance) { fillTolerance = tolerance; }
    int tolerance() const { return fillTolerance; }

signals:
    void floodFillPrimaryColor(QPoint point);
    void floodFillSecondaryColor(QPoint point);

private:
    int fillTolerance = 0;
};
