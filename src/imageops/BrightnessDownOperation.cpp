/*
 * Builds the toolbar entry that darkens an image by one fixed step.
 */
#include "Adjustments.h"
#include "OperationRegistry.h"
#include "PixelMapper.h"

OperationType OperationRegistry::brightnessDownOperation()
{
    return adjustment(
        "brightnessDown", QT_TRANSLATE_NOOP("OperationType", "Brightness (-)"),
        [](const QImage &image, OperationProgress &progress) {
            // The negated step gives brightness -10 on the -100 to 100 scale; contrast 0 leaves
            // the contrast as it is.
            return PixelMapper::apply(
                image, Adjustments::brightnessContrast(-Adjustments::brightnessStep, 0), &progress);
        },
        "toolBar", "actionBrightminus");
}
