/*
 * Describes an adjustment by a fixed amount: hueSaturation gets Adjustments::saturationStep as its
 * middle value and zero on either side.
 */
#include "Adjustments.h"
#include "OperationRegistry.h"

OperationType OperationRegistry::saturationUpOperation()
{
    return adjustment(
        "saturationUp", QT_TRANSLATE_NOOP("OperationType", "Saturation (+)"),
        [](const QImage &image, OperationProgress &progress) {
            return Adjustments::hueSaturation(image, 0, Adjustments::saturationStep, 0, &progress);
        },
        "toolBar", "actionSaturationplus");
}
