/*
 * Describes the implode operation by its MagickBridge member pointer, its name only marked for
 * translation.
 */
#include "OperationRegistry.h"

OperationType OperationRegistry::implodeOperation()
{
    return bridged("implode", QT_TRANSLATE_NOOP("OperationType", "Implode"), &MagickBridge::implode,
                   "menuDeform", "actionImplode");
}
