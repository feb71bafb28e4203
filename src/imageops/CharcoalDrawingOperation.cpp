/*
 * Binds the Artistic menu's entry to MagickBridge::charcoalDrawing; QT_TRANSLATE_NOOP only marks
 * the title for translation.
 */
#include "OperationRegistry.h"

OperationType OperationRegistry::charcoalDrawingOperation()
{
    return bridged("charcoalDrawing", QT_TRANSLATE_NOOP("OperationType", "Charcoal Drawing"),
                   &MagickBridge::charcoalDrawing, "menuArtistic", "actionCharcoal_Drawing");
}
