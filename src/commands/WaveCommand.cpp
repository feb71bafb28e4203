/*
 * Makes the wave command by handing a MagickBridge member function to ImageOperationCommand.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::waveCommand()
{
    return std::make_unique<ImageOperationCommand>("actionWave", &MagickBridge::wave,
                                                   CommandContext::FadableStep);
}
