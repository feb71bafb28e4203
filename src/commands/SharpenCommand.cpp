/*
 * Builds the command that runs MagickBridge::sharpen on the image as a fadable step.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::sharpenCommand()
{
    return std::make_unique<ImageOperationCommand>("actionSharpen", &MagickBridge::sharpen,
                                                   CommandContext::FadableStep);
}
