/*
 * Describes an operation that has its pixels computed by MagickBridge::swirl.
 */
#include "OperationRegistry.h"

OperationType OperationRegistry::swirlOperation()
{
    return bridged("swirl", QT_TRANSLATE_NOOP("OperationType", "Swirl"), &MagickBridge::swirl,
                   "menuDeform", "actionSwirl");
}
