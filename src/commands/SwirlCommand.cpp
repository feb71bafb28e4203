/*
 * Builds the command that runs MagickBridge::swirl on the image as a fadable step.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::swirlCommand()
{
    return std::make_unique<ImageOperationCommand>("actionSwirl", &MagickBridge::swirl,
                                                   CommandContext::FadableStep);
}
