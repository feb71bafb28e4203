/*
 * Builds the command from the general AdjustmentCommand, giving it a function that passes image
 * and progress on to Adjustments::dithered.
 */
#include "AdjustmentCommand.h"
#include "Adjustments.h"
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::ditheringCommand()
{
    return std::make_unique<AdjustmentCommand>(
        "actionDithering", [](const QImage &image, OperationProgress &progress) {
            return Adjustments::dithered(image, &progress);
        });
}
