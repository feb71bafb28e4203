/*
 * Runs the library's charcoal effect as a step Fade can blend.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::charcoalDrawingCommand()
{
    return std::make_unique<ImageOperationCommand>(
        "actionCharcoal_Drawing", &MagickBridge::charcoalDrawing, CommandContext::FadableStep);
}
