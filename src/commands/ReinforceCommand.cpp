/*
 * Builds the command that runs MagickBridge::reinforce on the image as a fadable step.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::reinforceCommand()
{
    return std::make_unique<ImageOperationCommand>("actionReinforce", &MagickBridge::reinforce,
                                                   CommandContext::FadableStep);
}
