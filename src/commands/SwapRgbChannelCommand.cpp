/*
 * Builds the channel swapping command by handing SwapRgbDialog to the shared AdjustDialogCommand
 * template.
 */
#include "AdjustDialogCommand.h"
#include "BuiltinCommands.h"
#include "SwapRgbDialog.h"

std::unique_ptr<Command> BuiltinCommands::swapRgbChannelCommand()
{
    return std::make_unique<AdjustDialogCommand<SwapRgbDialog>>("actionSwap_RGB_channel");
}
