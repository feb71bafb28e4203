/*
 * Describes an operation whose pixel work is done by MagickBridge::reinforce.
 */
#include "OperationRegistry.h"

OperationType OperationRegistry::reinforceOperation()
{
    return bridged("reinforce", QT_TRANSLATE_NOOP("OperationType", "Reinforce"),
                   &MagickBridge::reinforce, "menuSharpen", "actionReinforce");
}
