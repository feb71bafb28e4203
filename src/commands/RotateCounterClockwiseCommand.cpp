/*
 * Builds the counter-clockwise rotation from MagickBridge::rotateCounterClockwise; like the
 * clockwise one, it takes the whole image as its scope.
 */
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::rotateCounterClockwiseCommand()
{
    return std::make_unique<ImageOperationCommand>("actionRotate_CCW",
                                                   &MagickBridge::rotateCounterClockwise,
                                                   CommandContext::Scope::WholeImage);
}
