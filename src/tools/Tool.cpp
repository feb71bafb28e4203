#include "Tool.h"

#include <QVector>

namespace {
// Every tool in existence, so that a document going away can take its image back from all.
QVector<Tool *> &allTools()
{
    static QVector<Tool *> tools;
    return tools;
}
} // namespace

Tool::Tool(QObject *parent) : QObject(parent)
{
    allTools().append(this);
}

Tool::~Tool()
{
    allTools().removeOne(this);
}

void Tool::releasePaintDevice(const QPaintDevice *device)
{
    for (Tool *tool : qAsConst(allTools()))
        if (tool->paintDevice == device)
            tool->paintDevice = nullptr;
}

void Tool::mousePress(const QPoint &, Qt::MouseButton) {}

void Tool::mouseMove(const QPoint &) {}

void Tool::mouseRelease(const QPoint &) {}

void Tool::keyPress(QKeyEvent *) {}

void Tool::keyRelease(QKeyEvent *) {}

void Tool::commit() {}

QCursor Tool::cursor()
{
    return QCursor(Qt::ArrowCursor);
}

void Tool::setPaintDevice(QPaintDevice *device)
{
    if (device != paintDevice)
        deviceChanged = true;
    paintDevice = device;
    emit cursorChanged(cursor());
}

void Tool::setScale(float newScale)
{
    scale = newScale;
    emit cursorChanged(cursor());
}

QImage *Tool::image() const
{
    if (!paintDevice || paintDevice->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage *>(paintDevice);
}

void Tool::markChanged(const QRect &rect)
{
    changedRegion += rect.normalized();
    changeReported = true;
}

bool Tool::takeChangedRegion(QRegion *region)
{
    const bool known = changeReported && !deviceChanged;
    *region = known ? changedRegion : QRegion();
    changedRegion = QRegion();
    changeReported = false;
    deviceChanged = false;
    return known;
}
