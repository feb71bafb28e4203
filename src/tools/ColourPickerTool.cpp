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

void ColourPickerTool::mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button)
{
    d->point = point;
    d->button = button;
    // The canvas passes on clicks beside the image; there is no colour to take there.
    const QImage *target = env.image();
    if (target && !target->valid(point))
        return;
    if (!target)
        return;
    // The stored colour made opaque.
    const QColor color(target->pixel(d->point));
    if (d->button == Qt::LeftButton)
        env.setPrimaryColor(color);
    else if (d->button == Qt::RightButton)
        env.setSecondaryColor(color);
}

QCursor ColourPickerTool::cursor()
{
    return QCursor(Qt::CrossCursor);
}
