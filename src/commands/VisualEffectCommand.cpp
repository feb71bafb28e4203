/*
 * Builds the settings of three effects and turns them into one function on an image. The index of
 * the "effect" choice ties the two halves together: addSettings() shows rows by it and filter()
 * switches on it, so the order of the choice's items, the lists given to showOnlyFor() and the
 * case numbers must change together. The settings are read from the dialog when filter() is
 * called, and the returned function works from its captured copies.
 */
#include "BuiltinCommands.h"

#include "FilterDialog.h"
#include "FilterDialogCommand.h"

namespace {
// One dialog for three effects: pixelate, spread and vignette.
class VisualEffectCommand : public FilterDialogCommand
{
public:
    VisualEffectCommand() : FilterDialogCommand("actionVisual_effect") {}

protected:
    void addSettings(FilterDialog &dialog, const CommandContext &) override
    {
        dialog.addChoice(QStringLiteral("effect"), FilterDialog::tr("Effect:"),
                         {FilterDialog::tr("Pixelate"), FilterDialog::tr("Spread"),
                          FilterDialog::tr("Vignette")});
        dialog.addSlider(QStringLiteral("block"), FilterDialog::tr("Block size:"), 2, 64, 8,
                         QStringLiteral(" px"));
        // This row and the "radius" row carry the same label but are different settings, in pixels
        // here and in percent there; their keys tell them apart, and they belong to different
        // effects.
        dialog.addSlider(QStringLiteral("spread"), FilterDialog::tr("Radius:"), 1, 20, 3,
                         QStringLiteral(" px"));
        dialog.addSlider(QStringLiteral("radius"), FilterDialog::tr("Radius:"), 0, 100, 50,
                         QStringLiteral(" %"));
        dialog.addSlider(QStringLiteral("strength"), FilterDialog::tr("Strength:"), 0, 100, 60,
                         QStringLiteral(" %"));
        // showOnlyFor() ignores a key that has no row yet, so these calls come after the rows are
        // added.
        dialog.showOnlyFor(QStringLiteral("block"), QStringLiteral("effect"), {0});
        dialog.showOnlyFor(QStringLiteral("spread"), QStringLiteral("effect"), {1});
        dialog.showOnlyFor(QStringLiteral("radius"), QStringLiteral("effect"), {2});
        dialog.showOnlyFor(QStringLiteral("strength"), QStringLiteral("effect"), {2});
    }

    Filter filter(const FilterDialog &dialog) const override
    {
        // A hidden row keeps its value, so the four can be read whatever the effect; each function
        // captures just those it needs.
        const int block = dialog.value(QStringLiteral("block"));
        const int spread = dialog.value(QStringLiteral("spread"));
        const int radius = dialog.value(QStringLiteral("radius"));
        const int strength = dialog.value(QStringLiteral("strength"));
        switch (dialog.value(QStringLiteral("effect"))) {
        case 0:
            return [block](const QImage &image, const PixelFilters::Place *place,
                           OperationProgress *progress) {
                return PixelFilters::pixelate(image, block, place, progress);
            };
        case 1:
            // The place goes unnamed because spread makes no use of it, unlike the other two
            // effects.
            return [spread](const QImage &image, const PixelFilters::Place *,
                            OperationProgress *progress) {
                return bridged(progress, [&](const MagickBridge &bridge) {
                    return bridge.spread(image, spread);
                });
            };
        // Index 2, the vignette, is handled as the default so that every path returns a function.
        default:
            return [radius, strength](const QImage &image, const PixelFilters::Place *place,
                                      OperationProgress *progress) {
                return PixelFilters::vignette(image, radius, strength, place, progress);
            };
        }
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::visualEffectCommand()
{
    return std::make_unique<VisualEffectCommand>();
}
