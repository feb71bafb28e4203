/*
 * Runs a stored image operation through applyToImage(), titled with the tool tip of the command's
 * action.
 */
#include "AdjustmentCommand.h"

#include <QAction>
#include <QWidget>

AdjustmentCommand::AdjustmentCommand(const char *actionName, CommandContext::ImageWork work)
    : Command(actionName, NeedsIdleDocument), work(std::move(work))
{
}

void AdjustmentCommand::run(const CommandContext &context)
{
    context.applyToImage(title(context, actionName()), work);
}

QString AdjustmentCommand::title(const CommandContext &context, const char *actionName)
{
    // Without a window or an action of that name the title is empty, and the work runs all the
    // same.
    const QAction *action =
        context.dialogParent ? context.dialogParent->findChild<QAction *>(actionName) : nullptr;
    return action ? action->toolTip() : QString();
}
