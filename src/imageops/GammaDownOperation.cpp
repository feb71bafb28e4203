/*
 * Registers a one-step gamma decrease, applied equally to red, green and blue through PixelMapper.
 */
#include "Adjustments.h"
#include "OperationRegistry.h"
#include "PixelMapper.h"

OperationType OperationRegistry::gammaDownOperation()
{
    return adjustment(
        "gammaDown", QT_TRANSLATE_NOOP("OperationType", "Gamma Correct (-)"),
        [](const QImage &image, OperationProgress &progress) {
            // The step counts in hundredths: a step of 10 would give 0.9.
            constexpr double gamma = (100 - Adjustments::gammaStep) / 100.0;
            return PixelMapper::apply(image, Adjustments::gamma(gamma, gamma, gamma), &progress);
        },
        "toolBar", "actionGammaCorrectminus");
}
