/*
 * Hands the bridge's implode function to the general image command as a step that can be faded.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::implodeCommand()
{
    return std::make_unique<ImageOperationCommand>("actionImplode", &MagickBridge::implode,
                                                   CommandContext::FadableStep);
}
