/*
 * Builds the Posterize command by handing PosterizeDialog to the shared AdjustDialogCommand
 * template.
 */
#include "AdjustDialogCommand.h"
#include "BuiltinCommands.h"
#include "PosterizeDialog.h"

std::unique_ptr<Command> BuiltinCommands::posterizeCommand()
{
    return std::make_unique<AdjustDialogCommand<PosterizeDialog>>("actionPosterize");
}
