/*
 * Asks for a shift and an edge mode, then applies them to the image as a single titled step. The
 * dialog is given the image's size when it opens.
 */
#include "BuiltinCommands.h"

#include "ImageGeometry.h"
#include "OffsetDialog.h"
#include "PaintWidget.h"

namespace {
// Shifts the image within its canvas, wrapping for tiles or uncovering transparency.
class OffsetCommand : public Command
{
public:
    OffsetCommand() : Command("actionOffset", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        OffsetDialog dialog(context.canvas->image().size(), context.dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Copied out of the dialog, which ends with run(), so that the operation depends on
        // nothing but its own values.
        const int dx = dialog.horizontal();
        const int dy = dialog.vertical();
        const bool wrap = dialog.wraps();
        // The operation leaves its progress unnamed, as the offset reports none.
        context.applyToImage(ImageOperationCommand::title(context, actionName()),
                             [dx, dy, wrap](const QImage &image, OperationProgress &) {
                                 return ImageGeometry::offset(image, dx, dy, wrap);
                             });
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::offsetCommand()
{
    return std::make_unique<OffsetCommand>();
}
