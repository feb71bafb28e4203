/*
 * Makes the command that runs ImageTransparency::backgroundMadeTransparent() on the image; the
 * progress object is left unused.
 */
#include "BuiltinCommands.h"

#include "ImageTransparency.h"

std::unique_ptr<Command> BuiltinCommands::automaticTransparencyCommand()
{
    return std::make_unique<ImageOperationCommand>(
        "actionAutomatic_transparency", [](const QImage &image, OperationProgress &) {
            return ImageTransparency::backgroundMadeTransparent(image);
        });
}
