#include "OperationRegistry.h"

// A change of the whole picture: a selection does not hold it back, and Fade does not blend it.
OperationType OperationRegistry::flipHorizontalOperation()
{
    OperationType type =
        bridged("flipHorizontal", QT_TRANSLATE_NOOP("OperationType", "Flip Horizontal"),
                &MagickBridge::flipHorizontal, "menuImage", "actionFlip_Horizontal");
    type.scope = OperationType::Scope::WholeImage;
    type.fadable = false;
    return type;
}
