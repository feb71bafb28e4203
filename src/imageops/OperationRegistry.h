#pragma once

#include "MagickBridge.h"
#include "OperationType.h"

#include <QJsonObject>
#include <QString>

#include <vector>

// Every image operation of the editor, one line each in this list; each maker lives in a file of
// its own named after it (blurOperation in BlurOperation.cpp). A type listed here is offered in
// the menu it names, recorded by name in the history and listed by --list-operations.
#define CANVARO_OPERATIONS(X)                                                                      \
    X(resizeOperation)                                                                             \
    X(fitOperation)                                                                                \
    X(rotateOperation)                                                                             \
    X(flipOperation)                                                                               \
    X(softenOperation)                                                                             \
    X(blurOperation)                                                                               \
    X(sharpenOperation)                                                                            \
    X(reinforceOperation)                                                                          \
    X(oilPaintOperation)                                                                           \
    X(charcoalDrawingOperation)                                                                    \
    X(solarizeOperation)                                                                           \
    X(swirlOperation)                                                                              \
    X(waveOperation)                                                                               \
    X(implodeOperation)                                                                            \
    X(grayScaleOperation)                                                                          \
    X(flipHorizontalOperation)                                                                     \
    X(flipVerticalOperation)                                                                       \
    X(rotateClockwiseOperation)                                                                    \
    X(rotateCounterClockwiseOperation)                                                             \
    X(dustReductionOperation)                                                                      \
    X(oldPhotoOperation)                                                                           \
    X(automaticTransparencyOperation)                                                              \
    X(autoLevelsOperation)                                                                         \
    X(autoContrastOperation)                                                                       \
    X(moreShadowsOperation)                                                                        \
    X(moreHighlightsOperation)                                                                     \
    X(negativeOperation)                                                                           \
    X(ditheringOperation)                                                                          \
    X(brightnessDownOperation)                                                                     \
    X(brightnessUpOperation)                                                                       \
    X(contrastDownOperation)                                                                       \
    X(contrastUpOperation)                                                                         \
    X(saturationDownOperation)                                                                     \
    X(saturationUpOperation)                                                                       \
    X(gammaDownOperation)                                                                          \
    X(gammaUpOperation)                                                                            \
    X(noiseOperation)

class OperationRegistry
{
public:
    // In the order of the list; made on the first call, then never changed, so any thread may
    // read them.
    static const std::vector<OperationType> &all();
    // Null for an unknown id.
    static const OperationType *find(const QString &id);

    // A filter of the Magick bridge without parameters, fadable, inside the selection.
    static OperationType bridged(const char *id, const char *title, MagickBridge::Operation call,
                                 const char *menu, const char *actionName);
    // An adjustment without parameters: inside the selection, not fadable.
    static OperationType adjustment(const char *id, const char *title,
                                    std::function<QImage(const QImage &, OperationProgress &)> call,
                                    const char *menu, const char *actionName);

#define CANVARO_DECLARE_OPERATION(maker) static OperationType maker();
    CANVARO_OPERATIONS(CANVARO_DECLARE_OPERATION)
#undef CANVARO_DECLARE_OPERATION
};
