/*
 * Keeps a list of the living tools and gives the event hooks their do-nothing defaults.
 * Construction enters a tool in the list and destruction takes it out, so forgetEnvironment()
 * reaches each one through its forget() override. The report helpers pass a tool's changes on to
 * the environment of the event.
 */
#include "Tool.h"

#include "OverlayBuffer.h"

#include <QVector>

namespace {
// Every tool in existence, so that an environment going away can be taken back from all.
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

void Tool::forgetEnvironment(const ToolEnvironment *env)
{
    // forget() must neither create nor delete a tool: the loop walks the live list.
    for (Tool *tool : qAsConst(allTools()))
        tool->forget(env);
}

void Tool::mousePress(ToolEnvironment &, const QPoint &, Qt::MouseButton) {}

void Tool::mouseMove(ToolEnvironment &, const QPoint &) {}

void Tool::mouseRelease(ToolEnvironment &, const QPoint &) {}

void Tool::keyPress(ToolEnvironment &, QKeyEvent *) {}

void Tool::keyRelease(ToolEnvironment &, QKeyEvent *) {}

void Tool::commit(ToolEnvironment &) {}

QCursor Tool::cursor()
{
    return QCursor(Qt::ArrowCursor);
}

void Tool::setScale(float newScale)
{
    scale = newScale;
    // The scale is stored first because cursor() overrides such as the stamp's read it.
    emit cursorChanged(cursor());
}

void Tool::reportPainted(ToolEnvironment &env, const QRect &changed)
{
    // A QRegion of a rectangle with its corners swapped would be empty.
    reportPainted(env, QRegion(changed.normalized()));
}

void Tool::reportPainted(ToolEnvironment &env, const QRegion &changed)
{
    env.painted(changed, paintsInsideSelection());
}

void Tool::reportOverlaid(ToolEnvironment &env, const OverlayBuffer &overlay,
                          QPainter::CompositionMode mode)
{
    env.overlaid(overlay.image(), mode, overlay.changedRegion());
}

Tool::SelectionCombine Tool::selectionCombine(Qt::KeyboardModifiers keys)
{
    // Shift is tested first, so Shift+Ctrl adds.
    if (keys & Qt::ShiftModifier)
        return AddToSelection;
    if (keys & Qt::ControlModifier)
        return SubtractFromSelection;
    return ReplaceSelection;
}
