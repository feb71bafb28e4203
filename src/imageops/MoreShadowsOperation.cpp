/*
 * Builds a parameterless adjustment whose run sends the image through PixelMapper with the shadows
 * mapping, handing on the caller's progress.
 */
#include "Adjustments.h"
#include "OperationRegistry.h"
#include "PixelMapper.h"

OperationType OperationRegistry::moreShadowsOperation()
{
    return adjustment(
        "moreShadows", QT_TRANSLATE_NOOP("OperationType", "More Shadows"),
        [](const QImage &image, OperationProgress &progress) {
            return PixelMapper::apply(image, Adjustments::moreShadows(), &progress);
        },
        "menuAdjust", "actionMore_shadows");
}
