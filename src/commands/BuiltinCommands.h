/*
 * Keeps the editor's commands as one list of maker names and turns that list into static member
 * declarations. The list is a macro that takes the name of another macro and applies it to every
 * entry, so the same names can be expanded again into other code without being retyped. A new
 * command needs an entry here and a definition of that maker in a source file. A definition
 * without an entry does not compile, as the class has no such member; an entry without a
 * definition fails to link once something calls it.
 */
#pragma once

#include "ImageOperationCommand.h"
#include "MagickBridge.h"

#include <memory>

// The forward declaration is enough here because addAll takes the registry by reference. Files
// that include this header only for a maker therefore do not pull in the registry's definition,
// while code that calls the registry's members has to include its header itself.
class CommandRegistry;

// Every command of the editor, one line each in this list; each maker lives in a file of its own
// named after it (softenCommand in SoftenCommand.cpp).
#define CANVARO_BUILTIN_COMMANDS(X)                                                                \
    X(imageSizeCommand)                                                                            \
    X(textCommand)                                                                                 \
    X(copyCommand)                                                                                 \
    X(pasteCommand)                                                                                \
    X(brightContrastCommand)                                                                       \
    X(hueSaturationCommand)                                                                        \
    X(colourBalanceCommand)                                                                        \
    X(gammaCorrectCommand)                                                                         \
    X(levelsCommand)                                                                               \
    X(swapRgbChannelCommand)                                                                       \
    X(replaceColourCommand)                                                                        \
    X(replaceColourRangeCommand)                                                                   \
    X(duotoneCommand)                                                                              \
    X(posterizeCommand)                                                                            \
    X(hueVariationCommand)                                                                         \
    X(canvasSizeCommand)                                                                           \
    X(offsetCommand)                                                                               \
    X(skewCommand)                                                                                 \
    X(automaticCropCommand)                                                                        \
    X(duplicateCommand)                                                                            \
    X(fitImageCommand)                                                                             \
    X(outsideFrameCommand)                                                                         \
    X(outsideDropShadowCommand)                                                                    \
    X(transparentColourCommand)                                                                    \
    X(indexedModeCommand)                                                                          \
    X(rgbModeCommand)                                                                              \
    X(revertCommand)                                                                               \
    X(transparencyMaskCommand)                                                                     \
    X(imagePropertiesCommand)                                                                      \
    X(copyrightCommand)                                                                            \
    X(reliefCommand)                                                                               \
    X(colourCommand)                                                                               \
    X(visualEffectCommand)                                                                         \
    X(stylizeCommand)                                                                              \
    X(agedEffectCommand)                                                                           \
    X(frameCommand)                                                                                \
    X(flattenCommand)                                                                              \
    X(edgesCommand)                                                                                \
    X(textureCommand)                                                                              \
    X(otherCommand)                                                                                \
    X(fadeCommand)                                                                                 \
    X(gradientCommand)                                                                             \
    X(selectAllCommand)                                                                            \
    X(invertSelectionCommand)                                                                      \
    X(boundingBoxCommand)                                                                          \
    X(centerSelectionCommand)                                                                      \
    X(fitRatioCommand)                                                                             \
    X(contractCommand)                                                                             \
    X(expandCommand)                                                                               \
    X(showSelectionCommand)                                                                        \
    X(antialiasingCommand)                                                                         \
    X(setShapeCommand)                                                                             \
    X(pasteBoundingBoxCommand)                                                                     \
    X(copyShapeCommand)                                                                            \
    X(pasteShapeCommand)                                                                           \
    X(saveShapeCommand)                                                                            \
    X(loadShapeCommand)                                                                            \
    X(cutCommand)                                                                                  \
    X(clearCommand)                                                                                \
    X(cropCommand)                                                                                 \
    X(optimizedClippingCommand)                                                                    \
    X(pasteAsNewImageCommand)                                                                      \
    X(purgeCommand)                                                                                \
    X(definePatternCommand)                                                                        \
    X(fillWithPatternCommand)                                                                      \
    X(validateCommand)                                                                             \
    X(manualSettingsCommand)                                                                       \
    X(strokeAndFillCommand)                                                                        \
    X(pasteOptionsCommand)                                                                         \
    X(transformSelectionCommand)                                                                   \
    X(transformPasteCommand)                                                                       \
    X(exportAsIconCommand)

// Has no data members, so the class serves as a scope for the makers and is used without an
// instance. A maker returns its command as a pointer to the base Command, which lets a source file
// keep the concrete class in an unnamed namespace, as AntialiasingCommand does. The unique_ptr
// passes ownership to the caller, and makers such as clearCommand build a new object at each call,
// so two calls give two independent commands.
class BuiltinCommands
{
public:
    // The registry stays the caller's: it comes by non-const reference, so it must exist before
    // the call and cannot be null. This declaration is written by hand because its parameter and
    // return type differ from the pattern the list produces for makers.
    static void addAll(CommandRegistry &registry);

// For the entry clearCommand this gives "static std::unique_ptr<Command> clearCommand();". The
// semicolon belongs to the macro because the entries follow one another with no separator. The
// name is undefined again right after its use, so it does not reach the files that include this
// header, whereas the list macro stays defined for them.
#define CANVARO_DECLARE_COMMAND(maker) static std::unique_ptr<Command> maker();
    // The helper's name is passed without arguments, so it is not expanded until the list pairs it
    // with an entry. The expansion has to stand inside the class and before the #undef, or the
    // entries would not become member declarations. A name listed twice would declare the same
    // member twice, which does not compile. The order of entries makes no difference to these
    // declarations. An entry added at the end of the list needs a backslash on the line before it,
    // since the macro stops at the first line without one.
    CANVARO_BUILTIN_COMMANDS(CANVARO_DECLARE_COMMAND)
#undef CANVARO_DECLARE_COMMAND
};
