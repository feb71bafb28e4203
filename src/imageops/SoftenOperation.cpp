/*
 * Describes an operation that leaves the pixel work to MagickBridge::soften.
 */
#include "OperationRegistry.h"

OperationType OperationRegistry::softenOperation()
{
    return bridged("soften", QT_TRANSLATE_NOOP("OperationType", "Soften"), &MagickBridge::soften,
                   "menuSoften", "actionSoften");
}
