/*
 * Describes an operation that scales an image to a box, and supplies the lambda that later does
 * the work from the stored parameter values.
 */
#include "Operation.h"
#include "OperationProgress.h"
#include "OperationRegistry.h"

// Fits inside the box, keeping the proportions; an image already inside stays as it is unless
// "enlarge" is set. Smooth, as a photo shrunk for the web wants it.
OperationType OperationRegistry::fitOperation()
{
    constexpr int largestSide = 1 << 20;
    OperationType type;
    type.id = QStringLiteral("fit");
    type.title = QT_TRANSLATE_NOOP("OperationType", "Fit Inside");
    type.scope = OperationType::Scope::WholeImage;
    type.parameters = {
        OperationParameter::integer("width", QT_TRANSLATE_NOOP("OperationType", "Width:"), 1,
                                    largestSide, 1920, "px"),
        OperationParameter::integer("height", QT_TRANSLATE_NOOP("OperationType", "Height:"), 1,
                                    largestSide, 1080, "px"),
        OperationParameter::boolean("enlarge", QT_TRANSLATE_NOOP("OperationType", "Enlarge"),
                                    false),
    };
    type.apply = [](const QImage &image, const Operation &operation, OperationProgress &progress) {
        const QSize box(operation.integer(QStringLiteral("width")),
                        operation.integer(QStringLiteral("height")));
        progress.checkCancelled();
        // Both sides must fit: a 1000 x 2000 image in a 1920 x 1080 box is still scaled, because
        // its height exceeds 1080.
        if (!operation.boolean(QStringLiteral("enlarge")) && box.width() >= image.width() &&
            box.height() >= image.height())
            return image;
        // 4000 x 3000 in a 1920 x 1080 box becomes 1440 x 1080. For 5000 x 1 the integer height
        // comes out as 0, so it is raised to 1 to keep the image from being empty.
        const QSize size = image.size().scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        // The proportions are already worked into `size`.
        QImage result = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        progress.checkCancelled();
        return result;
    };
    return type;
}
