/*
 * Builds the command by instantiating the AdjustDialogCommand template with HueVariationDialog.
 */
#include "AdjustDialogCommand.h"
#include "BuiltinCommands.h"
#include "HueVariationDialog.h"

std::unique_ptr<Command> BuiltinCommands::hueVariationCommand()
{
    return std::make_unique<AdjustDialogCommand<HueVariationDialog>>("actionHue_variation");
}
