/*
 * Builds the menu entry that makes an image's background transparent through ImageTransparency.
 */
#include "ImageTransparency.h"
#include "OperationRegistry.h"

OperationType OperationRegistry::automaticTransparencyOperation()
{
    return adjustment(
        "automaticTransparency", QT_TRANSLATE_NOOP("OperationType", "Automatic Transparency"),
        [](const QImage &image, OperationProgress &) {
            // The progress parameter is unnamed because this call takes none, so it neither
            // reports nor sees a cancel.
            return ImageTransparency::backgroundMadeTransparent(image);
        },
        "menuImage", "actionAutomatic_transparency");
}
