/*
 * Raises the contrast by one fixed step, Adjustments::contrastStep, without a dialog; the 0 leaves
 * brightness as it is.
 */
#include "AdjustmentCommand.h"
#include "Adjustments.h"
#include "BuiltinCommands.h"
#include "PixelMapper.h"

std::unique_ptr<Command> BuiltinCommands::contrastUpCommand()
{
    return std::make_unique<AdjustmentCommand>(
        "actionContrastplus", [](const QImage &image, OperationProgress &progress) {
            return PixelMapper::apply(
                image, Adjustments::brightnessContrast(0, Adjustments::contrastStep), &progress);
        });
}
