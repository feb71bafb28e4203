/*
 * Binds the toolbar's Dust Reduction entry to the bridge's despeckle function, which has a
 * different name.
 */
#include "OperationRegistry.h"

OperationType OperationRegistry::dustReductionOperation()
{
    return bridged("dustReduction", QT_TRANSLATE_NOOP("OperationType", "Dust Reduction"),
                   &MagickBridge::despeckle, "toolBar", "actionDustReduction");
}
