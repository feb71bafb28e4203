/*
 * Makes the one-click command that runs Adjustments::autoContrasted() on the image and passes the
 * progress on to it.
 */
#include "AdjustmentCommand.h"
#include "Adjustments.h"
#include "BuiltinCommands.h"

std::unique_ptr<Command> BuiltinCommands::autoContrastCommand()
{
    return std::make_unique<AdjustmentCommand>(
        "actionAuto_contrast", [](const QImage &image, OperationProgress &progress) {
            return Adjustments::autoContrasted(image, &progress);
        });
}
