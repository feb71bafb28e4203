/*
 * Builds the toolbar entry that lowers an image's contrast by one fixed step.
 */
#include "Adjustments.h"
#include "OperationRegistry.h"
#include "PixelMapper.h"

OperationType OperationRegistry::contrastDownOperation()
{
    return adjustment(
        "contrastDown", QT_TRANSLATE_NOOP("OperationType", "Contrast (-)"),
        [](const QImage &image, OperationProgress &progress) {
            // Contrast is the second argument: (0, -10) pulls values towards middle grey and
            // leaves brightness alone.
            return PixelMapper::apply(
                image, Adjustments::brightnessContrast(0, -Adjustments::contrastStep), &progress);
        },
        "toolBar", "actionContrastminus");
}
