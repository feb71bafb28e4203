/*
 * Builds the command that lowers the saturation by one Adjustments::saturationStep per run,
 * passing 0 for the other two amounts.
 */
#include "AdjustmentCommand.h"
#include "Adjustments.h"
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::saturationDownCommand()
{
    return std::make_unique<AdjustmentCommand>(
        "actionSaturationminus", [](const QImage &image, OperationProgress &progress) {
            return Adjustments::hueSaturation(image, 0, -Adjustments::saturationStep, 0, &progress);
        });
}
