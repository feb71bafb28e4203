#include "BuiltinCommands.h"

#include "Document.h"
#include "ImageGeometry.h"

#include <QCoreApplication>

namespace {
// Takes away the uniform border, the colour of the corners.
class AutomaticCropCommand : public Command
{
public:
    AutomaticCropCommand() : Command("actionAutomatic_Crop", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        const QImage image = context.document->image();
        // The search stops at the first row and column that differ, so it is quick on the GUI
        // thread; only a uniform image is read whole.
        const QRect kept = ImageGeometry::automaticCropRect(image);
        if (kept == image.rect()) {
            if (context.showNote)
                context.showNote(QCoreApplication::translate(
                    "MainWindow", "Automatic Crop: the image has no uniform border to remove."));
            return;
        }
        context.applyToImage(
            ImageOperationCommand::title(context, actionName()),
            [kept](const QImage &source, OperationProgress &) { return source.copy(kept); });
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::automaticCropCommand()
{
    return std::make_unique<AutomaticCropCommand>();
}
