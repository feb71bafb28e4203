/*
 * Hands the bridge's oil paint function to the general image command as a step that can be faded.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::oilPaintCommand()
{
    return std::make_unique<ImageOperationCommand>("actionOil_Paint", &MagickBridge::oilPaint,
                                                   CommandContext::FadableStep);
}
