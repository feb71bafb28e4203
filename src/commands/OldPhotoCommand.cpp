/*
 * Ages the image with the fixed sepia, grain and vignette strengths of OldPhoto, so no dialog is
 * needed; the step can be faded.
 */
#include "BuiltinCommands.h"

#include "PixelFilters.h"

std::unique_ptr<Command> BuiltinCommands::oldPhotoCommand()
{
    return std::make_unique<ImageOperationCommand>(
        "actionOldPhoto",
        [](const QImage &image, OperationProgress &progress) {
            return PixelFilters::aged(image, OldPhoto::sepia, OldPhoto::grain, OldPhoto::vignette,
                                      nullptr, &progress);
        },
        CommandContext::FadableStep);
}
