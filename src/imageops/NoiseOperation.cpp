/*
 * Describes one operation with two branches, picked by the "action" choice when it runs. Reducing
 * is a single bridge call with a radius. Adding asks the bridge for a noisy copy and then blends
 * that copy with the source by the amount, so the strength is applied here and not by the bridge.
 */
#include "Operation.h"
#include "OperationProgress.h"
#include "OperationRegistry.h"
#include "PixelFilters.h"

// Adds noise of a chosen kind and amount, or takes noise away with a median-style filter.
OperationType OperationRegistry::noiseOperation()
{
    OperationType type;
    type.id = QStringLiteral("noise");
    type.title = QT_TRANSLATE_NOOP("OperationType", "Noise");
    type.fadable = true;
    type.menu = QStringLiteral("menuFilter");
    type.actionName = QStringLiteral("actionNoise");
    // In the order of MagickBridge::Noise.
    const QStringList kinds{QStringLiteral("uniform"), QStringLiteral("gaussian"),
                            QStringLiteral("impulse"), QStringLiteral("laplacian"),
                            QStringLiteral("poisson")};
    // The conditions only tell a form what to show. Each parameter still gets its default and is
    // checked and recorded, so an "add" operation carries a radius too.
    type.parameters = {
        OperationParameter::choice("action", QT_TRANSLATE_NOOP("OperationType", "Action:"),
                                   {QStringLiteral("add"), QStringLiteral("reduce")},
                                   QStringLiteral("add"),
                                   {QT_TRANSLATE_NOOP("OperationType", "Add noise"),
                                    QT_TRANSLATE_NOOP("OperationType", "Reduce noise")}),
        OperationParameter::choice("kind", QT_TRANSLATE_NOOP("OperationType", "Noise:"), kinds,
                                   QStringLiteral("gaussian"),
                                   {QT_TRANSLATE_NOOP("OperationType", "Uniform"),
                                    QT_TRANSLATE_NOOP("OperationType", "Gaussian"),
                                    QT_TRANSLATE_NOOP("OperationType", "Impulse"),
                                    QT_TRANSLATE_NOOP("OperationType", "Laplacian"),
                                    QT_TRANSLATE_NOOP("OperationType", "Poisson")})
            .shownOnlyFor("action", {QStringLiteral("add")}),
        OperationParameter::integer("amount", QT_TRANSLATE_NOOP("OperationType", "Amount:"), 0, 100,
                                    30, "%")
            .shownOnlyFor("action", {QStringLiteral("add")}),
        OperationParameter::integer("radius", QT_TRANSLATE_NOOP("OperationType", "Radius:"), 1, 10,
                                    2)
            .shownOnlyFor("action", {QStringLiteral("reduce")}),
    };
    type.apply = [](const QImage &image, const Operation &operation, OperationProgress &progress) {
        MagickBridge *bridge = MagickBridge::instance();
        if (operation.choice(QStringLiteral("action")) == QLatin1String("reduce")) {
            const int radius = operation.integer(QStringLiteral("radius"));
            const MagickBridge::ProgressScope scope(&progress);
            return bridge->reduceNoise(image, radius);
        }
        const int amount = operation.integer(QStringLiteral("amount"));
        // No noise at all leaves every pixel as it was.
        if (amount == 0)
            return image;
        // The position in `kinds` is cast straight to the enum: the default "gaussian" is index 1
        // and becomes Noise(1). A kind inserted in one list must go to the same place in the
        // other.
        const auto kind = MagickBridge::Noise(operation.choiceIndex(QStringLiteral("kind")));
        QImage noisy;
        {
            // The inner block ends the scope before the blend, so the progress is attached to the
            // bridge call alone.
            const MagickBridge::ProgressScope scope(&progress);
            noisy = bridge->addNoise(image, kind);
        }
        if (noisy.isNull())
            return noisy;
        // The blend is quick; its own progress would start the bar over.
        const QImage blended = PixelFilters::blend(image, noisy, amount);
        // The blend gets no progress object, so a cancel that arrives during it is noticed here
        // and throws instead of returning a result.
        progress.checkCancelled();
        return blended;
    };
    return type;
}
