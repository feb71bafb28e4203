/*
 * Builds the Auto Levels menu entry; its callback leaves both the histogram and the stretch to
 * Adjustments.
 */
#include "Adjustments.h"
#include "OperationRegistry.h"

OperationType OperationRegistry::autoLevelsOperation()
{
    return adjustment(
        "autoLevels", QT_TRANSLATE_NOOP("OperationType", "Auto Levels"),
        [](const QImage &image, OperationProgress &progress) {
            // The pointer to `progress` is what makes the run cancellable.
            return Adjustments::autoLevelled(image, &progress);
        },
        "menuAdjust", "actionAuto_levels");
}
