/*
 * Registers a one-step gamma increase, applied equally to all three channels through PixelMapper.
 */
#include "Adjustments.h"
#include "OperationRegistry.h"
#include "PixelMapper.h"

OperationType OperationRegistry::gammaUpOperation()
{
    return adjustment(
        "gammaUp", QT_TRANSLATE_NOOP("OperationType", "Gamma Correct (+)"),
        [](const QImage &image, OperationProgress &progress) {
            // Dividing by 100.0 keeps the fraction: a step of 10 would give 1.1.
            constexpr double gamma = (100 + Adjustments::gammaStep) / 100.0;
            return PixelMapper::apply(image, Adjustments::gamma(gamma, gamma, gamma), &progress);
        },
        "toolBar", "actionGammaCorrectplus");
}
