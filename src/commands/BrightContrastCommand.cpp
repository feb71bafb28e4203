/*
 * Makes the command that opens BrightContrastDialog and applies its work once accepted.
 */
#include "AdjustDialogCommand.h"
#include "BrightContrastDialog.h"
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::brightContrastCommand()
{
    return std::make_unique<AdjustDialogCommand<BrightContrastDialog>>("actionBright_Contrast");
}
