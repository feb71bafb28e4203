/*
 * Passes the negative adjustment to the pixel mapper; the shared adjustment command supplies the
 * image and the progress.
 */
#include "AdjustmentCommand.h"
#include "Adjustments.h"
#include "BuiltinCommands.h"
#include "PixelMapper.h"

std::unique_ptr<Command> BuiltinCommands::negativeCommand()
{
    return std::make_unique<AdjustmentCommand>(
        "actionNegative", [](const QImage &image, OperationProgress &progress) {
            return PixelMapper::apply(image, Adjustments::negative(), &progress);
        });
}
