/*
 * Makes the one-click command that runs Adjustments::autoLevelled() on the image, handing its
 * progress along.
 */
#include "AdjustmentCommand.h"
#include "Adjustments.h"
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::autoLevelsCommand()
{
    return std::make_unique<AdjustmentCommand>(
        "actionAuto_levels", [](const QImage &image, OperationProgress &progress) {
            return Adjustments::autoLevelled(image, &progress);
        });
}
