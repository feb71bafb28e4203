/*
 * Wraps one parameterless Magick bridge filter as a type through bridged().
 */
#include "OperationRegistry.h"

OperationType OperationRegistry::oilPaintOperation()
{
    return bridged("oilPaint", QT_TRANSLATE_NOOP("OperationType", "Oil Paint"),
                   &MagickBridge::oilPaint, "menuArtistic", "actionOil_Paint");
}
