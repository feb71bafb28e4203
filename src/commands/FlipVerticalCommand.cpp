/*
 * Runs the bridge's flipVertical on the whole image, whatever is selected.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::flipVerticalCommand()
{
    return std::make_unique<ImageOperationCommand>(
        "actionFlip_Vertical", &MagickBridge::flipVertical, CommandContext::Scope::WholeImage);
}
