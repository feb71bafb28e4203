/*
 * Builds the Auto Contrast entry of the Adjust menu, whose callback passes the image to
 * Adjustments.
 */
#include "Adjustments.h"
#include "OperationRegistry.h"

OperationType OperationRegistry::autoContrastOperation()
{
    return adjustment(
        "autoContrast", QT_TRANSLATE_NOOP("OperationType", "Auto Contrast"),
        [](const QImage &image, OperationProgress &progress) {
            // Once cancelled, this stops with OperationCancelled instead of returning an image.
            return Adjustments::autoContrasted(image, &progress);
        },
        "menuAdjust", "actionAuto_contrast");
}
