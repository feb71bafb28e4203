/*
 * Describes an operation that hands the image to MagickBridge::sharpen through bridged().
 */
#include "OperationRegistry.h"

OperationType OperationRegistry::sharpenOperation()
{
    return bridged("sharpen", QT_TRANSLATE_NOOP("OperationType", "Sharpen"), &MagickBridge::sharpen,
                   "menuSharpen", "actionSharpen");
}
