/*
 * Offers adding and reducing noise in one filter dialog and turns its settings into a function
 * that works on an image. addSettings() creates the controls under string keys, and filter() reads
 * them back by the same keys, so the two must agree. The returned function holds copies of the
 * settings and does not need the dialog any more.
 */
#include "BuiltinCommands.h"

#include "FilterDialog.h"
#include "FilterDialogCommand.h"

namespace {
// Adds noise of a chosen kind and amount, or takes noise away with a median-style filter.
class NoiseCommand : public FilterDialogCommand
{
public:
    NoiseCommand() : FilterDialogCommand("actionNoise") {}

protected:
    void addSettings(FilterDialog &dialog, const CommandContext &) override
    {
        dialog.addChoice(QStringLiteral("action"), FilterDialog::tr("Action:"),
                         {FilterDialog::tr("Add noise"), FilterDialog::tr("Reduce noise")});
        // The order of the kinds matters: filter() casts the chosen index straight to
        // MagickBridge::Noise.
        dialog.addChoice(QStringLiteral("kind"), FilterDialog::tr("Noise:"),
                         {FilterDialog::tr("Uniform"), FilterDialog::tr("Gaussian"),
                          FilterDialog::tr("Impulse"), FilterDialog::tr("Laplacian"),
                          FilterDialog::tr("Poisson")},
                         1);
        dialog.addSlider(QStringLiteral("amount"), FilterDialog::tr("Amount:"), 0, 100, 30,
                         QStringLiteral(" %"));
        dialog.addSlider(QStringLiteral("radius"), FilterDialog::tr("Radius:"), 1, 10, 2);
        // Index 0 is adding and 1 is reducing, so kind and amount show for the first and radius
        // for the second.
        dialog.showOnlyFor(QStringLiteral("kind"), QStringLiteral("action"), {0});
        dialog.showOnlyFor(QStringLiteral("amount"), QStringLiteral("action"), {0});
        dialog.showOnlyFor(QStringLiteral("radius"), QStringLiteral("action"), {1});
    }

    Filter filter(const FilterDialog &dialog) const override
    {
        // Settings that are hidden for the chosen action are read too, but each branch captures
        // only its own.
        const int amount = dialog.value(QStringLiteral("amount"));
        const int radius = dialog.value(QStringLiteral("radius"));
        const auto kind = MagickBridge::Noise(dialog.value(QStringLiteral("kind")));
        if (dialog.value(QStringLiteral("action")) == 1) {
            return [radius](const QImage &image, const PixelFilters::Place *,
                            OperationProgress *progress) {
                return bridged(progress, [&](const MagickBridge &bridge) {
                    return bridge.reduceNoise(image, radius);
                });
            };
        }
        return [amount, kind](const QImage &image, const PixelFilters::Place *,
                              OperationProgress *progress) {
            // No noise at all leaves every pixel as it was.
            if (amount == 0)
                return image;
            // The bridge gets only the kind of noise; the amount takes effect in the blend below.
            const QImage noisy = bridged(
                progress, [&](const MagickBridge &bridge) { return bridge.addNoise(image, kind); });
            // A null image means there is no noisy version to blend, so it is passed on as it is.
            if (noisy.isNull())
                return noisy;
            // The blend is quick; its own progress would start the bar over.
            const QImage blended = PixelFilters::blend(image, noisy, amount);
            // The blend was given no progress, so a cancel made meanwhile is picked up here.
            if (progress)
                progress->checkCancelled();
            return blended;
        };
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::noiseCommand()
{
    return std::make_unique<NoiseCommand>();
}
