/*
 * Describes one flip operation whose direction is a parameter, and picks the matching MagickBridge
 * method when it is applied.
 */
#include "Operation.h"
#include "OperationRegistry.h"

OperationType OperationRegistry::flipOperation()
{
    OperationType type;
    type.id = QStringLiteral("flip");
    type.title = QT_TRANSLATE_NOOP("OperationType", "Flip");
    type.scope = OperationType::Scope::WholeImage;
    // The first list holds the stored values, the second their translatable titles in the same
    // order.
    type.parameters = {OperationParameter::choice(
        "direction", QT_TRANSLATE_NOOP("OperationType", "Direction:"),
        {QStringLiteral("horizontal"), QStringLiteral("vertical")}, QStringLiteral("horizontal"),
        {QT_TRANSLATE_NOOP("OperationType", "Horizontal"),
         QT_TRANSLATE_NOOP("OperationType", "Vertical")})};
    type.apply = [](const QImage &image, const Operation &operation, OperationProgress &progress) {
        // Compares the stored value, not the translated title, so the interface language has no
        // effect; any value other than "horizontal" flips vertically.
        const bool horizontal =
            operation.choice(QStringLiteral("direction")) == QLatin1String("horizontal");
        return MagickBridge::instance()->apply(horizontal ? &MagickBridge::flipHorizontal
                                                          : &MagickBridge::flipVertical,
                                               image, &progress);
    };
    return type;
}
