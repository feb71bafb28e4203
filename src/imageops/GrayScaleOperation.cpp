/*
 * Ties the grayscale conversion in MagickBridge to its tool bar action.
 */
#include "OperationRegistry.h"

OperationType OperationRegistry::grayScaleOperation()
{
    return bridged("grayScale", QT_TRANSLATE_NOOP("OperationType", "Grayscale"),
                   &MagickBridge::grayScale, "toolBar", "actionGrayScale");
}
