/*
 * Builds the toolbar entry that brightens an image by one fixed step, the counterpart of
 * brightnessDownOperation().
 */
#include "Adjustments.h"
#include "OperationRegistry.h"
#include "PixelMapper.h"

OperationType OperationRegistry::brightnessUpOperation()
{
    return adjustment(
        "brightnessUp", QT_TRANSLATE_NOOP("OperationType", "Brightness (+)"),
        [](const QImage &image, OperationProgress &progress) {
            // Sharing brightnessStep with the darker step keeps both the same size, +10 and -10.
            return PixelMapper::apply(
                image, Adjustments::brightnessContrast(Adjustments::brightnessStep, 0), &progress);
        },
        "toolBar", "actionBrightplus");
}
