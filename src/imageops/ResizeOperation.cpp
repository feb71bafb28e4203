#include "ImageResize.h"
#include "Operation.h"
#include "OperationRegistry.h"

#include <stdexcept>

// To exactly the size given. The resampling is a choice: "automatic" is Image Size's default,
// nearest neighbour for pixel art and Lanczos for anything larger.
OperationType OperationRegistry::resizeOperation()
{
    // Beyond any image the editor opens; the size limit itself is checked where the image is.
    constexpr int largestSide = 1 << 20;
    OperationType type;
    type.id = QStringLiteral("resize");
    type.title = QT_TRANSLATE_NOOP("OperationType", "Resize");
    type.scope = OperationType::Scope::WholeImage;
    type.parameters = {
        OperationParameter::integer("width", QT_TRANSLATE_NOOP("OperationType", "Width:"), 1,
                                    largestSide, 1024, "px"),
        OperationParameter::integer("height", QT_TRANSLATE_NOOP("OperationType", "Height:"), 1,
                                    largestSide, 768, "px"),
        OperationParameter::choice("resampling", QT_TRANSLATE_NOOP("OperationType", "Resampling:"),
                                   {QStringLiteral("automatic"), QStringLiteral("nearestNeighbour"),
                                    QStringLiteral("bilinear"), QStringLiteral("lanczos")},
                                   QStringLiteral("automatic"),
                                   {QT_TRANSLATE_NOOP("OperationType", "Automatic"),
                                    QT_TRANSLATE_NOOP("OperationType", "Nearest neighbour"),
                                    QT_TRANSLATE_NOOP("OperationType", "Bilinear"),
                                    QT_TRANSLATE_NOOP("OperationType", "Lanczos")}),
    };
    type.apply = [](const QImage &image, const Operation &operation, OperationProgress &progress) {
        const QSize size(operation.integer(QStringLiteral("width")),
                         operation.integer(QStringLiteral("height")));
        const int chosen = operation.choiceIndex(QStringLiteral("resampling"));
        const ImageResize::Resampling resampling =
            chosen <= 0 ? ImageResize::defaultResampling(image.size())
                        : ImageResize::Resampling(chosen - 1);
        return ImageResize::resized(image, size, &progress, resampling);
    };
    return type;
}
