#include "OperationRegistry.h"

// A change of the whole picture: a selection does not hold it back, and Fade does not blend it.
OperationType OperationRegistry::rotateCounterClockwiseOperation()
{
    OperationType type = bridged(
        "rotateCounterClockwise", QT_TRANSLATE_NOOP("OperationType", "Rotate Counter-Clockwise"),
        &MagickBridge::rotateCounterClockwise, "menuRotate", "actionRotate_CCW");
    type.scope = OperationType::Scope::WholeImage;
    type.fadable = false;
    return type;
}
