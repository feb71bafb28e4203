/*
 * Makes the command that raises brightness by one Adjustments::brightnessStep with contrast left
 * at 0, mapped over the image by PixelMapper.
 */
#include "AdjustmentCommand.h"
#include "Adjustments.h"
#include "BuiltinCommands.h"
#include "PixelMapper.h"

std::unique_ptr<Command> BuiltinCommands::brightnessUpCommand()
{
    return std::make_unique<AdjustmentCommand>(
        "actionBrightplus", [](const QImage &image, OperationProgress &progress) {
            return PixelMapper::apply(
                image, Adjustments::brightnessContrast(Adjustments::brightnessStep, 0), &progress);
        });
}
