/*
 * Builds the command that runs MagickBridge::solarize on the image as a fadable step.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::solarizeCommand()
{
    return std::make_unique<ImageOperationCommand>("actionSolarize", &MagickBridge::solarize,
                                                   CommandContext::FadableStep);
}
