/*
 * Builds the levels command from the shared adjust-dialog template, adding only the dialog type
 * and action name.
 */
#include "AdjustDialogCommand.h"
#include "BuiltinCommands.h"
#include "LevelsDialog.h"

std::unique_ptr<Command> BuiltinCommands::levelsCommand()
{
    return std::make_unique<AdjustDialogCommand<LevelsDialog>>("actionLevels");
}
