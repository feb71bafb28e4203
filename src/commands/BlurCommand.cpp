/*
 * Makes the blur command from MagickBridge::blur, with its step marked as fadable.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::blurCommand()
{
    return std::make_unique<ImageOperationCommand>("actionBlur", &MagickBridge::blur,
                                                   CommandContext::FadableStep);
}
