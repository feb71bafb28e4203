#pragma once

#include "CommandContext.h"

#include <QAction>
#include <QWidget>

// The action a command serves, for commands that show a checked state; null without a window.
inline QAction *actionOfCommand(const CommandContext &context, const char *actionName)
{
    return context.dialogParent ? context.dialogParent->findChild<QAction *>(actionName) : nullptr;
}
