/*
 * Asks for a colour and a tolerance in a dialog that starts at the primary colour, then hands
 * applyToImage() a function that makes the matching pixels transparent. Cancelling leaves the
 * image untouched.
 */
#include "BuiltinCommands.h"

#include "Document.h"
#include "ImageTransparency.h"
#include "TransparentColourDialog.h"

namespace {
// A colour, and those near it, become transparent.
class TransparentColourCommand : public Command
{
public:
    TransparentColourCommand() : Command("actionTransparent_colour", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        TransparentColourDialog dialog(context.primaryColour, context.dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The settings are copied out here and captured by value, so the work never reads the
        // dialog, a local that is gone once this method returns.
        const QColor colour = dialog.colour();
        const int tolerance = dialog.tolerance();
        context.applyToImage(ImageOperationCommand::title(context, actionName()),
                             [colour, tolerance](const QImage &image, OperationProgress &) {
                                 return ImageTransparency::colourMadeTransparent(image, colour,
                                                                                 tolerance);
                             });
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::transparentColourCommand()
{
    return std::make_unique<TransparentColourCommand>();
}
