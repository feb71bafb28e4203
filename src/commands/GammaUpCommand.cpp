/*
 * Applies one fixed gamma step, the same for all three channels, without a dialog.
 */
#include "AdjustmentCommand.h"
#include "Adjustments.h"
#include "BuiltinCommands.h"
#include "PixelMapper.h"

std::unique_ptr<Command> BuiltinCommands::gammaUpCommand()
{
    // A step of 10 would give 1.1. Dividing by 100.0 keeps the fraction, which integer division
    // would drop.
    constexpr double gamma = (100 + Adjustments::gammaStep) / 100.0;
    return std::make_unique<AdjustmentCommand>(
        "actionGammaCorrectplus", [](const QImage &image, OperationProgress &progress) {
            return PixelMapper::apply(image, Adjustments::gamma(gamma, gamma, gamma), &progress);
        });
}
