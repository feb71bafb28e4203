/*
 * Asks for a border's width and colour, starting from the primary colour, and applies it as a
 * single step if the grown size is allowed.
 */
#include "BuiltinCommands.h"

#include "ImageGeometry.h"
#include "OutsideFrameDialog.h"
#include "PaintWidget.h"

namespace {
// A border of a colour around the image; the canvas grows by it.
class OutsideFrameCommand : public Command
{
public:
    OutsideFrameCommand() : Command("actionOutside_frame", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        OutsideFrameDialog dialog(context.primaryColour, context.dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const int width = dialog.frameWidth();
        const QColor colour = dialog.colour();
        // The border lies on both sides of each axis: 800 x 600 with a width of 10 becomes 820 x
        // 620.
        const QSize size = context.canvas->image().size() + QSize(2 * width, 2 * width);
        // Refusing here, before the step starts, leaves the image as it was.
        if (ImageOperationCommand::refusesSize(context, size))
            return;
        context.applyToImage(ImageOperationCommand::title(context, actionName()),
                             [width, colour](const QImage &image, OperationProgress &) {
                                 return ImageGeometry::framed(image, width, colour);
                             });
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::outsideFrameCommand()
{
    return std::make_unique<OutsideFrameCommand>();
}
