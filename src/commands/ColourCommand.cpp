/*
 * Supplies two settings, a colour and a strength, and turns their values into a tint filter.
 * FilterDialogCommand is the base that takes both parts.
 */
#include "BuiltinCommands.h"

#include "FilterDialog.h"
#include "FilterDialogCommand.h"

namespace {
// Tints the image with a chosen colour, each pixel keeping its luminance.
class ColourCommand : public FilterDialogCommand
{
public:
    ColourCommand() : FilterDialogCommand("actionColour") {}

protected:
    void addSettings(FilterDialog &dialog, const CommandContext &) override
    {
        // The string keys here must match those read in filter(), which finds each setting by its
        // key.
        dialog.addColour(QStringLiteral("colour"), FilterDialog::tr("Colour:"),
                         QColor(230, 150, 60));
        dialog.addSlider(QStringLiteral("strength"), FilterDialog::tr("Strength:"), 0, 100, 50,
                         QStringLiteral(" %"));
    }

    Filter filter(const FilterDialog &dialog) const override
    {
        // The values are read now and captured by copy, so the returned filter does not touch the
        // dialog when it runs.
        const QColor colour = dialog.colour(QStringLiteral("colour"));
        const int strength = dialog.value(QStringLiteral("strength"));
        return [colour, strength](const QImage &image, const PixelFilters::Place *,
                                  OperationProgress *progress) {
            return PixelFilters::tint(image, colour, strength, progress);
        };
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::colourCommand()
{
    return std::make_unique<ColourCommand>();
}
