/*
 * Runs the bridge's despeckle operation as a step that Fade can blend afterwards.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::dustReductionCommand()
{
    return std::make_unique<ImageOperationCommand>("actionDustReduction", &MagickBridge::despeckle,
                                                   CommandContext::FadableStep);
}
