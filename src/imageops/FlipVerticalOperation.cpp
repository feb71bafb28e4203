#include "OperationRegistry.h"

// A change of the whole picture: a selection does not hold it back, and Fade does not blend it.
OperationType OperationRegistry::flipVerticalOperation()
{
    OperationType type =
        bridged("flipVertical", QT_TRANSLATE_NOOP("OperationType", "Flip Vertical"),
                &MagickBridge::flipVertical, "menuImage", "actionFlip_Vertical");
    type.scope = OperationType::Scope::WholeImage;
    type.fadable = false;
    return type;
}
