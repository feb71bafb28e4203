/*
 * Builds the command by instantiating the AdjustDialogCommand template with DuotoneDialog.
 */
#include "AdjustDialogCommand.h"
#include "BuiltinCommands.h"
#include "DuotoneDialog.h"

std::unique_ptr<Command> BuiltinCommands::duotoneCommand()
{
    return std::make_unique<AdjustDialogCommand<DuotoneDialog>>("actionDuotone");
}
