/*
 * Runs the ageing filter with the fixed OldPhoto values, so the type has no parameters. It is
 * built by adjustment(), which leaves fadable alone, and then made fadable.
 */
#include "OperationRegistry.h"
#include "PixelFilters.h"

// Aged Effect's first settings in one click.
OperationType OperationRegistry::oldPhotoOperation()
{
    OperationType type = adjustment(
        "oldPhoto", QT_TRANSLATE_NOOP("OperationType", "Old Photography"),
        [](const QImage &image, OperationProgress &progress) {
            return PixelFilters::aged(image, OldPhoto::sepia, OldPhoto::grain, OldPhoto::vignette,
                                      nullptr, &progress);
        },
        "toolBar", "actionOldPhoto");
    type.fadable = true;
    return type;
}
