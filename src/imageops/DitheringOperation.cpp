/*
 * Builds the Dithering menu entry, which reduces an image to the web-safe colours.
 */
#include "Adjustments.h"
#include "OperationRegistry.h"

OperationType OperationRegistry::ditheringOperation()
{
    return adjustment(
        "dithering", QT_TRANSLATE_NOOP("OperationType", "Dithering"),
        [](const QImage &image, OperationProgress &progress) {
            // Error diffusion carries over between pixels, so no ChannelTables could do this.
            return Adjustments::dithered(image, &progress);
        },
        "menuAdjust", "actionDithering");
}
