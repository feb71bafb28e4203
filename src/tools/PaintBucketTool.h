#pragma once

#include "Tool.h"

// Asks for the connected area of the clicked colour to be filled with the primary (left button)
// or secondary (right button) colour. The fill itself is the main window's business.
class PaintBucketTool : public Tool
{
    Q_OBJECT
public:
    explicit PaintBucketTool(QObject *parent = nullptr);

    void mousePress(const QPoint &point, Qt::MouseButton button) override;

signals:
    void floodFillPrimaryColor(QPoint point);
    void floodFillSecondaryColor(QPoint point);
};
