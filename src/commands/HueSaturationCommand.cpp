/*
 * Builds the command by instantiating the AdjustDialogCommand template with HueSaturationDialog.
 */
#include "AdjustDialogCommand.h"
#include "BuiltinCommands.h"
#include "HueSaturationDialog.h"

std::unique_ptr<Command> BuiltinCommands::hueSaturationCommand()
{
    return std::make_unique<AdjustDialogCommand<HueSaturationDialog>>("actionHue_Saturation");
}
