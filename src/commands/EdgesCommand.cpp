/*
 * Supplies a radius slider and the filter that uses it, while the base class runs the dialog, the
 * preview and the final work. The key "radius" must be the same in addSettings and filter, as the
 * value is looked up by it.
 */
#include "BuiltinCommands.h"

#include "FilterDialog.h"
#include "FilterDialogCommand.h"

namespace {
// Finds the edges: bright where the colours change, black where they are flat.
class EdgesCommand : public FilterDialogCommand
{
public:
    EdgesCommand() : FilterDialogCommand("actionEdges") {}

protected:
    void addSettings(FilterDialog &dialog, const CommandContext &) override
    {
        dialog.addSlider(QStringLiteral("radius"), FilterDialog::tr("Radius:"), 1, 5, 1);
    }

    Filter filter(const FilterDialog &dialog) const override
    {
        const int radius = dialog.value(QStringLiteral("radius"));
        // Capturing the radius by value frees the function from the dialog. The place is ignored,
        // so a preview finds edges among the sampled pixels alone.
        return [radius](const QImage &image, const PixelFilters::Place *,
                        OperationProgress *progress) {
            return PixelFilters::edges(image, radius, progress);
        };
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::edgesCommand()
{
    return std::make_unique<EdgesCommand>();
}
