#include "ColourPickerTool.h"

struct ColourPickerToolPrivate
{
    QPoint point;
    int button = Qt::NoButton;
};

ColourPickerTool::ColourPickerTool(QObject *parent) : Tool(parent), d(new ColourPickerToolPrivate)
{
}

ColourPickerTool::~ColourPickerTool()
{
    delete d;
}

void ColourPickerTool::mousePress(const QPoint &point, Qt::MouseButton button)
{
    d->point = point;
    d->button = button;
    // The canvas passes on clicks beside the image; there is no colour to take there.
    const QImage *target = image();
    if (target && !target->valid(point))
        return;
    if (d->button == Qt::LeftButton)
        emit pickPrimaryColor(d->point);
    else if (d->button == Qt::RightButton)
        emit pickSecondaryColor(d->point);
}

QCursor ColourPickerTool::cursor()
{
    return QCursor(Qt::CrossCursor);
}
