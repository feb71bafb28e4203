#include "BuiltinCommands.h"

#include "ColourReduction.h"
#include "IndexedModeDialog.h"

namespace {
// Reduces the image to a palette of at most N colours; it stays a true-colour document whose
// pixels use only those, so painting goes on as before.
class IndexedModeCommand : public Command
{
public:
    IndexedModeCommand() : Command("actionIndexed_Mode", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        IndexedModeDialog dialog(context.dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const int colours = dialog.colours();
        const bool dither = dialog.dithers();
        context.applyToImage(
            ImageOperationCommand::title(context, actionName()),
            [colours, dither](const QImage &image, OperationProgress &progress) {
                return ColourReduction::reduced(image, colours, dither, &progress);
            },
            CommandContext::ReducingStep);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::indexedModeCommand()
{
    return std::make_unique<IndexedModeCommand>();
}
