/*
 * Describes an operation that bridged() builds around the MagickBridge::solarize member.
 */
#include "OperationRegistry.h"

OperationType OperationRegistry::solarizeOperation()
{
    return bridged("solarize", QT_TRANSLATE_NOOP("OperationType", "Solarize"),
                   &MagickBridge::solarize, "menuArtistic", "actionSolarize");
}
