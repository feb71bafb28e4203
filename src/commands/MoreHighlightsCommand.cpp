/*
 * Passes the more-highlights adjustment to the pixel mapper, through the shared adjustment
 * command, which supplies the image and the progress.
 */
#include "AdjustmentCommand.h"
#include "Adjustments.h"
#include "BuiltinCommands.h"
#include "PixelMapper.h"

std::unique_ptr<Command> BuiltinCommands::moreHighlightsCommand()
{
    return std::make_unique<AdjustmentCommand>(
        "actionMore_highlights", [](const QImage &image, OperationProgress &progress) {
            return PixelMapper::apply(image, Adjustments::moreHighlights(), &progress);
        });
}
