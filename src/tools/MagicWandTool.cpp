#include "MagicWandTool.h"

struct MagicWandToolPrivate
{
    int tolerance = 0;
    bool matchAll = false;
};

MagicWandTool::MagicWandTool(QObject *parent) : Tool(parent), d(new MagicWandToolPrivate) {}

MagicWandTool::~MagicWandTool()
{
    delete d;
}

void MagicWandTool::setTolerance(int tolerance)
{
    d->tolerance = tolerance;
}

void MagicWandTool::setMatchAll(bool matchAll)
{
    d->matchAll = matchAll;
}

void MagicWandTool::mousePress(const QPoint &point, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    // The canvas passes on clicks beside the image; there is no colour to select there.
    const QImage *target = image();
    if (target && !target->valid(point))
        return;
    // The program makes the region the document's selection, whose outline the canvas shows.
    emit selectPrimaryColor(point, d->tolerance, d->matchAll);
}

QCursor MagicWandTool::cursor()
{
    return QCursor(Qt::CrossCursor);
}
