/*
 * Builds a parameterless adjustment whose run sends the image through PixelMapper with the
 * highlights mapping, handing on the caller's progress object.
 */
#include "Adjustments.h"
#include "OperationRegistry.h"
#include "PixelMapper.h"

OperationType OperationRegistry::moreHighlightsOperation()
{
    return adjustment(
        "moreHighlights", QT_TRANSLATE_NOOP("OperationType", "More Highlights"),
        [](const QImage &image, OperationProgress &progress) {
            return PixelMapper::apply(image, Adjustments::moreHighlights(), &progress);
        },
        "menuAdjust", "actionMore_highlights");
}
