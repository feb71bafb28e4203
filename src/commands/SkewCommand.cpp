/*
 * Asks for two angles, tests the size the sheared image would have, and only then shears it
 * through applyToImage.
 */
#include "BuiltinCommands.h"

#include "ImageGeometry.h"
#include "PaintWidget.h"
#include "SkewDialog.h"

namespace {
// Shears the image sideways and downwards; the canvas grows to hold it.
class SkewCommand : public Command
{
public:
    SkewCommand() : Command("actionSkew", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        const QImage image = context.canvas->image();
        SkewDialog dialog(image, context.dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const double horizontal = dialog.horizontalDegrees();
        const double vertical = dialog.verticalDegrees();
        // Two angles of zero would change nothing, so the command ends without making a step; one
        // of them alone may be zero.
        if (qFuzzyIsNull(horizontal) && qFuzzyIsNull(vertical))
            return;
        // The sheared image can be larger than the source, so its size is worked out from the
        // angles and tested before the work starts.
        if (ImageOperationCommand::refusesSize(
                context, ImageGeometry::skewedSize(image.size(), horizontal, vertical)))
            return;
        // The angles are captured by value, and the work shears the image it is given, not the
        // copy passed to the dialog.
        context.applyToImage(ImageOperationCommand::title(context, actionName()),
                             [horizontal, vertical](const QImage &source, OperationProgress &) {
                                 return ImageGeometry::skewed(source, horizontal, vertical);
                             });
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::skewCommand()
{
    return std::make_unique<SkewCommand>();
}
