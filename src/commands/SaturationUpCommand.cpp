/*
 * Builds the command that raises the saturation by one Adjustments::saturationStep per run, the
 * same step the lowering command takes away.
 */
#include "AdjustmentCommand.h"
#include "Adjustments.h"
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::saturationUpCommand()
{
    return std::make_unique<AdjustmentCommand>(
        "actionSaturationplus", [](const QImage &image, OperationProgress &progress) {
            return Adjustments::hueSaturation(image, 0, Adjustments::saturationStep, 0, &progress);
        });
}
