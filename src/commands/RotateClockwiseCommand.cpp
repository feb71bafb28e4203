/*
 * Builds the clockwise rotation from MagickBridge::rotateClockwise, with the whole image as its
 * scope.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::rotateClockwiseCommand()
{
    return std::make_unique<ImageOperationCommand>(
        "actionRotate_CW", &MagickBridge::rotateClockwise, CommandContext::Scope::WholeImage);
}
