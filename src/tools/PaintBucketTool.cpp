#include "PaintBucketTool.h"

PaintBucketTool::PaintBucketTool(QObject *parent) : Tool(parent) {}

void PaintBucketTool::mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button)
{
    // The canvas passes on clicks beside the image; there is nothing to fill there.
    const QImage *target = env.image();
    if (!target || !target->valid(point))
        return;
    if (button == Qt::LeftButton)
        env.fill(point, env.primaryColor(), fillTolerance);
    else if (button == Qt::RightButton)
        env.fill(point, env.secondaryColor(), fillTolerance);
}

QCursor PaintBucketTool::cursor()
{
    return QCursor(Qt::CrossCursor);
}
