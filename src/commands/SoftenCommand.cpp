/*
 * Builds the command that runs MagickBridge::soften on the image as a fadable step.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::softenCommand()
{
    return std::make_unique<ImageOperationCommand>("actionSoften", &MagickBridge::soften,
                                                   CommandContext::FadableStep);
}
