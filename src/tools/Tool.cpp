#include "Tool.h"

#include "OverlayBuffer.h"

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
    // Reports about one image say nothing about another: they go, and the next report is about
    // this one. Giving the tool the same image again invalidates nothing.
    if (device != paintDevice) {
        changedRegion = QRegion();
        changeReported = false;
        changeUnknown = false;
    }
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

void Tool::addReport(const QRegion &changed)
{
    changedRegion += changed;
    changeReported = true;
}

void Tool::reportPainted(const QRect &changed)
{
    // A QRegion of a rectangle with its corners swapped would be empty.
    reportPainted(QRegion(changed.normalized()));
}

void Tool::reportPainted(const QRegion &changed)
{
    addReport(changed);
    emit painted(paintDevice);
}

void Tool::reportOverlaid(const QImage &overlay, QPainter::CompositionMode mode,
                          const QRegion &changed)
{
    addReport(changed);
    emit overlaid(paintDevice, overlay, mode);
}

void Tool::reportOverlaid(const OverlayBuffer &overlay, QPainter::CompositionMode mode)
{
    reportOverlaid(overlay.image(), mode, overlay.changedRegion());
}

void Tool::reportOverlaidEverywhere(const QImage &overlay, QPainter::CompositionMode mode)
{
    changeUnknown = true;
    emit overlaid(paintDevice, overlay, mode);
}

bool Tool::takeChangedRegion(QRegion *region)
{
    const bool known = changeReported && !changeUnknown;
    *region = known ? changedRegion : QRegion();
    changedRegion = QRegion();
    changeReported = false;
    changeUnknown = false;
    return known;
}

Tool::SelectionCombine Tool::selectionCombine() const
{
    if (keys & Qt::ShiftModifier)
        return AddToSelection;
    if (keys & Qt::ControlModifier)
        return SubtractFromSelection;
    return ReplaceSelection;
}
