/*
 * Puts the settings of three styles into one filter dialog and returns a different filter for
 * each. The style's number ties the two halves together: addSettings() uses it to show the sliders
 * that belong to a style, and filter() switches on it to choose the work.
 */
#include "BuiltinCommands.h"

#include "FilterDialog.h"
#include "FilterDialogCommand.h"

namespace {
// One dialog for three styles: posterized edges (a cartoon), threshold and glowing edges.
class StylizeCommand : public FilterDialogCommand
{
public:
    StylizeCommand() : FilterDialogCommand("actionStylize") {}

protected:
    void addSettings(FilterDialog &dialog, const CommandContext &) override
    {
        // The position in this list is the style's number: 0 for posterized edges, 1 for
        // threshold, 2 for glowing edges. The showOnlyFor() calls and the switch in filter() rely
        // on this order.
        dialog.addChoice(QStringLiteral("style"), FilterDialog::tr("Style:"),
                         {FilterDialog::tr("Posterized edges"), FilterDialog::tr("Threshold"),
                          FilterDialog::tr("Glowing edges")});
        dialog.addSlider(QStringLiteral("levels"), FilterDialog::tr("Levels:"), 2, 16, 6);
        dialog.addSlider(QStringLiteral("edges"), FilterDialog::tr("Edge strength:"), 0, 100, 50,
                         QStringLiteral(" %"));
        dialog.addSlider(QStringLiteral("level"), FilterDialog::tr("Level:"), 0, 255, 128);
        dialog.addSlider(QStringLiteral("width"), FilterDialog::tr("Width:"), 1, 5, 1);
        dialog.addSlider(QStringLiteral("brightness"), FilterDialog::tr("Brightness:"), 1, 8, 3);
        // Each slider shows for one style only: levels and edges for 0, level for 1, width and
        // brightness for 2. A new style needs its number added here for every slider it uses.
        dialog.showOnlyFor(QStringLiteral("levels"), QStringLiteral("style"), {0});
        dialog.showOnlyFor(QStringLiteral("edges"), QStringLiteral("style"), {0});
        dialog.showOnlyFor(QStringLiteral("level"), QStringLiteral("style"), {1});
        dialog.showOnlyFor(QStringLiteral("width"), QStringLiteral("style"), {2});
        dialog.showOnlyFor(QStringLiteral("brightness"), QStringLiteral("style"), {2});
    }

    Filter filter(const FilterDialog &dialog) const override
    {
        // All the sliders are read whatever the style, hidden ones too; each filter below captures
        // by value just the ones it uses.
        const int levels = dialog.value(QStringLiteral("levels"));
        const int edges = dialog.value(QStringLiteral("edges"));
        const int level = dialog.value(QStringLiteral("level"));
        const int width = dialog.value(QStringLiteral("width"));
        const int brightness = dialog.value(QStringLiteral("brightness"));
        switch (dialog.value(QStringLiteral("style"))) {
        case 0:
            return [levels, edges](const QImage &image, const PixelFilters::Place *,
                                   OperationProgress *progress) {
                return PixelFilters::cartoon(image, levels, edges, progress);
            };
        case 1:
            // Threshold is the one style done by MagickBridge, which bridged() hands to the inner
            // function.
            return [level](const QImage &image, const PixelFilters::Place *,
                           OperationProgress *progress) {
                return bridged(progress, [&](const MagickBridge &bridge) {
                    return bridge.threshold(image, level);
                });
            };
        // Glowing edges, style 2, takes two passes: the edges are found first and then brightened.
        default:
            return [width, brightness](const QImage &image, const PixelFilters::Place *,
                                       OperationProgress *progress) {
                const QImage found = PixelFilters::edges(image, width, progress);
                // A null result is passed on as it is, without the second pass.
                if (found.isNull())
                    return found;
                // Quick, and its own progress would start the bar over.
                const QImage glowing = PixelFilters::brightened(found, brightness);
                // The brightening was not given the progress object, so a cancel asked for during
                // it is looked for here, before the result is returned.
                if (progress)
                    progress->checkCancelled();
                return glowing;
            };
        }
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::stylizeCommand()
{
    return std::make_unique<StylizeCommand>();
}
