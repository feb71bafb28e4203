/*
 * Binds the Soften menu's Blur entry directly to MagickBridge::blur, without a callback around it.
 */
#include "OperationRegistry.h"

OperationType OperationRegistry::blurOperation()
{
    return bridged("blur", QT_TRANSLATE_NOOP("OperationType", "Blur"), &MagickBridge::blur,
                   "menuSoften", "actionBlur");
}
