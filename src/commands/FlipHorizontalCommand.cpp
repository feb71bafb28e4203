/*
 * Runs the bridge's flipHorizontal on the whole image, whatever is selected.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::flipHorizontalCommand()
{
    return std::make_unique<ImageOperationCommand>(
        "actionFlip_Horizontal", &MagickBridge::flipHorizontal, CommandContext::Scope::WholeImage);
}
