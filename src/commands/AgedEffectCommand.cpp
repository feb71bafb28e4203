/*
 * Supplies the Aged Effect dialog's settings and turns them into a filter. addSettings() stores
 * each control under a string key, and filter() reads it back by that key, so the two must stay in
 * step.
 */
#include "BuiltinCommands.h"

#include "FilterDialog.h"
#include "FilterDialogCommand.h"

namespace {
// Sepia toning with optional grain and darkened corners.
class AgedEffectCommand : public FilterDialogCommand
{
public:
    AgedEffectCommand() : FilterDialogCommand("actionAged_effect") {}

protected:
    void addSettings(FilterDialog &dialog, const CommandContext &) override
    {
        dialog.addSlider(QStringLiteral("sepia"), FilterDialog::tr("Sepia:"), 0, 100,
                         OldPhoto::sepia, QStringLiteral(" %"));
        dialog.addSlider(QStringLiteral("grain"), FilterDialog::tr("Grain:"), 0, 100,
                         OldPhoto::grain, QStringLiteral(" %"));
        dialog.addCheck(QStringLiteral("vignette"), FilterDialog::tr("Darkened corners"),
                        OldPhoto::vignette);
    }

    Filter filter(const FilterDialog &dialog) const override
    {
        const int sepia = dialog.value(QStringLiteral("sepia"));
        const int grain = dialog.value(QStringLiteral("grain"));
        // value() gives the check box as a number, where anything but 0 means ticked.
        const bool vignette = dialog.value(QStringLiteral("vignette")) != 0;
        // The numbers are captured by copy, so the returned function does not refer to the dialog.
        // Untouched settings give aged(image, 80, 25, true, ...).
        return [sepia, grain, vignette](const QImage &image, const PixelFilters::Place *place,
                                        OperationProgress *progress) {
            return PixelFilters::aged(image, sepia, grain, vignette, place, progress);
        };
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::agedEffectCommand()
{
    return std::make_unique<AgedEffectCommand>();
}
