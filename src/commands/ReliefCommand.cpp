/*
 * Adds a direction and a depth to the shared filter dialog and turns the chosen values into a call
 * of PixelFilters::relief.
 */
#include "BuiltinCommands.h"

#include "FilterDialog.h"
#include "FilterDialogCommand.h"

namespace {
// Embosses the image as a grey relief lit from one of eight directions.
class ReliefCommand : public FilterDialogCommand
{
public:
    ReliefCommand() : FilterDialogCommand("actionRelief") {}

protected:
    void addSettings(FilterDialog &dialog, const CommandContext &) override
    {
        // The position in this list is the number passed to relief(): it runs clockwise from 0 for
        // top left, so Right is 3 and Left is 7. Moving an entry would change the direction it
        // stands for.
        dialog.addChoice(QStringLiteral("direction"), FilterDialog::tr("Light from:"),
                         {FilterDialog::tr("Top left"), FilterDialog::tr("Top"),
                          FilterDialog::tr("Top right"), FilterDialog::tr("Right"),
                          FilterDialog::tr("Bottom right"), FilterDialog::tr("Bottom"),
                          FilterDialog::tr("Bottom left"), FilterDialog::tr("Left")});
        dialog.addSlider(QStringLiteral("depth"), FilterDialog::tr("Depth:"), 1, 20, 4);
    }

    // Reads both settings now and captures them by value, so the returned filter no longer needs
    // the dialog.
    Filter filter(const FilterDialog &dialog) const override
    {
        const int direction = dialog.value(QStringLiteral("direction"));
        const int depth = dialog.value(QStringLiteral("depth"));
        return [direction, depth](const QImage &image, const PixelFilters::Place *,
                                  OperationProgress *progress) {
            return PixelFilters::relief(image, direction, depth, progress);
        };
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::reliefCommand()
{
    return std::make_unique<ReliefCommand>();
}
