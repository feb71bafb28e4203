/*
 * Asks for a new canvas size and hands the resize to applyToImage() as one history step. The
 * anchor chosen in an accepted dialog stays in the command object between runs.
 */
#include "BuiltinCommands.h"

#include "CanvasSizeDialog.h"
#include "ImageGeometry.h"
#include "ImageLoader.h"
#include "PaintWidget.h"

namespace {
// Grows or crops the canvas around the image, which keeps its scale.
class CanvasSizeCommand : public Command
{
public:
    CanvasSizeCommand() : Command("actionCanvas_Size", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        const QSize current = context.canvas->image().size();
        CanvasSizeDialog dialog(current, ImageLoader::defaultMaximumSideLimit(),
                                context.dialogParent);
        dialog.setAnchor(anchor);
        if (dialog.exec() != QDialog::Accepted)
            return;
        anchor = dialog.anchor();
        const QSize size = dialog.canvasSize();
        // An unchanged size ends here, without a history step. Past this point the result differs
        // in size from the source, so applyToImage() takes it whole even when there is a
        // selection.
        if (size == current || ImageOperationCommand::refusesSize(context, size))
            return;
        const QColor fill =
            dialog.fillsWithSecondaryColour() ? context.secondaryColour : QColor(Qt::transparent);
        // The work may run on a worker thread, so it captures this copy instead of reading the
        // member through the command.
        const ImageGeometry::Anchor where = anchor;
        context.applyToImage(ImageOperationCommand::title(context, actionName()),
                             [size, where, fill](const QImage &image, OperationProgress &) {
                                 return ImageGeometry::canvasSized(image, size, where, fill);
                             });
    }

private:
    // The anchor of the last use, for the next.
    ImageGeometry::Anchor anchor;
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::canvasSizeCommand()
{
    return std::make_unique<CanvasSizeCommand>();
}
