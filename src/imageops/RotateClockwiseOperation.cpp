#include "OperationRegistry.h"

// A change of the whole picture: a selection does not hold it back, and Fade does not blend it.
OperationType OperationRegistry::rotateClockwiseOperation()
{
    OperationType type =
        bridged("rotateClockwise", QT_TRANSLATE_NOOP("OperationType", "Rotate Clockwise"),
                &MagickBridge::rotateClockwise, "menuRotate", "actionRotate_CW");
    type.scope = OperationType::Scope::WholeImage;
    type.fadable = false;
    return type;
}
