#include "BuiltinCommands.h"

#include "ColorBoxWidget.h"
#include "PixelFilters.h"
#include "ToolPalette.h"

namespace {
// Composites the image over the secondary colour; an opaque image stays as it is, with no step.
class FlattenCommand : public Command
{
public:
    FlattenCommand() : Command("actionFlatten", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        const QColor background =
            context.palette ? context.palette->colours()->secondaryColor() : QColor(Qt::white);
        context.applyToImage(
            ImageOperationCommand::title(context, actionName()),
            [background](const QImage &image, OperationProgress &progress) {
                return PixelFilters::flatten(image, background, &progress);
            },
            CommandContext::FadableStep);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::flattenCommand()
{
    return std::make_unique<FlattenCommand>();
}
