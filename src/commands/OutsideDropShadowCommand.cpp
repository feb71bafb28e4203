/*
 * Asks for a shadow's offset, blur, colour and opacity, works out the enlarged canvas and applies
 * the shadow as a single step if that size is allowed. The dialog starts with black.
 */
#include "BuiltinCommands.h"

#include "DropShadowDialog.h"
#include "ImageGeometry.h"
#include "PaintWidget.h"

namespace {
// A soft shadow behind the image's opaque pixels; the canvas grows to hold it.
class OutsideDropShadowCommand : public Command
{
public:
    OutsideDropShadowCommand() : Command("actionOutside_drop_shadow", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        DropShadowDialog dialog(Qt::black, context.dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QPoint offset = dialog.offset();
        const int radius = dialog.blurRadius();
        const QColor colour = dialog.colour();
        const double opacity = dialog.opacity();
        // The bounds use the same offset and radius as the shadow itself, so that the size checked
        // is the size the operation is about to need.
        const QRect bounds =
            ImageGeometry::dropShadowBounds(context.canvas->image().size(), offset, radius);
        // Checked before the step starts, so that a refused size leaves the image unchanged.
        if (ImageOperationCommand::refusesSize(context, bounds.size()))
            return;
        context.applyToImage(
            ImageOperationCommand::title(context, actionName()),
            [offset, radius, colour, opacity](const QImage &image, OperationProgress &) {
                return ImageGeometry::dropShadowed(image, offset, radius, colour, opacity);
            });
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::outsideDropShadowCommand()
{
    return std::make_unique<OutsideDropShadowCommand>();
}
