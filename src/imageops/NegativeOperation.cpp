/*
 * Builds a parameterless adjustment whose run sends the image through PixelMapper with the
 * negative mapping and the caller's progress.
 */
#include "Adjustments.h"
#include "OperationRegistry.h"
#include "PixelMapper.h"

OperationType OperationRegistry::negativeOperation()
{
    return adjustment(
        "negative", QT_TRANSLATE_NOOP("OperationType", "Negative"),
        [](const QImage &image, OperationProgress &progress) {
            return PixelMapper::apply(image, Adjustments::negative(), &progress);
        },
        "menuAdjust", "actionNegative");
}
