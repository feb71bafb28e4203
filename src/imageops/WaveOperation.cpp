/*
 * Describes an operation that passes its work on to MagickBridge::wave.
 */
#include "OperationRegistry.h"

OperationType OperationRegistry::waveOperation()
{
    return bridged("wave", QT_TRANSLATE_NOOP("OperationType", "Wave"), &MagickBridge::wave,
                   "menuDeform", "actionWave");
}
