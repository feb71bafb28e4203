/*
 * Runs the bridge's grayScale operation as a step that Fade can blend afterwards.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::grayScaleCommand()
{
    return std::make_unique<ImageOperationCommand>("actionGrayScale", &MagickBridge::grayScale,
                                                   CommandContext::FadableStep);
}
