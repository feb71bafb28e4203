#pragma once

#include "ImageOperationCommand.h"
#include "MagickBridge.h"

#include <memory>

class CommandRegistry;

// Every command of the editor, one line each in this list; each maker lives in a file of its own
// named after it (softenCommand in SoftenCommand.cpp).
#define CANVARO_BUILTIN_COMMANDS(X)                                                                \
    X(softenCommand)                                                                               \
    X(blurCommand)                                                                                 \
    X(sharpenCommand)                                                                              \
    X(reinforceCommand)                                                                            \
    X(oilPaintCommand)                                                                             \
    X(charcoalDrawingCommand)                                                                      \
    X(solarizeCommand)                                                                             \
    X(swirlCommand)                                                                                \
    X(waveCommand)                                                                                 \
    X(implodeCommand)                                                                              \
    X(grayScaleCommand)                                                                            \
    X(flipHorizontalCommand)                                                                       \
    X(flipVerticalCommand)                                                                         \
    X(rotateClockwiseCommand)                                                                      \
    X(rotateCounterClockwiseCommand)                                                               \
    X(imageSizeCommand)                                                                            \
    X(textCommand)                                                                                 \
    X(copyCommand)                                                                                 \
    X(pasteCommand)                                                                                \
    X(exportAsIconCommand)

class BuiltinCommands
{
public:
    static void addAll(CommandRegistry &registry);

#define CANVARO_DECLARE_COMMAND(maker) static std::unique_ptr<Command> maker();
    CANVARO_BUILTIN_COMMANDS(CANVARO_DECLARE_COMMAND)
#undef CANVARO_DECLARE_COMMAND
};
