#include "PaintBucketTool.h"

PaintBucketTool::PaintBucketTool(QObject *parent) : Tool(parent) {}

void PaintBucketTool::mousePress(const QPoint &point, Qt::MouseButton button)
{
    // The canvas passes on clicks beside the image; there is nothing to fill there.
    const QImage *target = image();
    if (target && !target->valid(point))
        return;
    if (button == Qt::LeftButton)
        emit floodFillPrimaryColor(point);
    else if (button == Qt::RightButton)
        emit floodFillSecondaryColor(point);
}

QCursor PaintBucketTool::cursor()
{
    return QCursor(Qt::CrossCursor);
}
