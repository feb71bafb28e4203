/*
 * Describes a whole-image operation with one angle, carried out by the bridge's quarter turns and
 * flips.
 */
#include "Operation.h"
#include "OperationRegistry.h"

#include <stdexcept>

// Quarter turns clockwise, by their degrees.
OperationType OperationRegistry::rotateOperation()
{
    OperationType type;
    type.id = QStringLiteral("rotate");
    type.title = QT_TRANSLATE_NOOP("OperationType", "Rotate");
    type.scope = OperationType::Scope::WholeImage;
    type.parameters = {OperationParameter::integer(
        "degrees", QT_TRANSLATE_NOOP("OperationType", "Angle:"), -360, 360, 90, "°")};
    type.apply = [](const QImage &image, const Operation &operation, OperationProgress &progress) {
        const int degrees = operation.integer(QStringLiteral("degrees"));
        MagickBridge *bridge = MagickBridge::instance();
        // The remainder keeps the sign of `degrees`, so a full turn is added and reduced again:
        // -90 becomes 270, -360 becomes 0.
        switch (((degrees % 360) + 360) % 360) {
        case 0:
            return image;
        case 90:
            return bridge->apply(&MagickBridge::rotateClockwise, image, &progress);
        case 180:
            // Flipping both ways equals a half turn; the inner flip runs first and its result
            // feeds the outer.
            return bridge->apply(&MagickBridge::flipVertical,
                                 bridge->apply(&MagickBridge::flipHorizontal, image, &progress),
                                 &progress);
        case 270:
            return bridge->apply(&MagickBridge::rotateCounterClockwise, image, &progress);
        default:
            // The parameter's range alone admits angles such as 45, so they are refused here.
            throw std::invalid_argument("Rotation goes in quarter turns: 90, 180 or 270 degrees.");
        }
    };
    return type;
}
