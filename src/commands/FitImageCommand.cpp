#include "BuiltinCommands.h"

#include "Document.h"
#include "FitImageDialog.h"
#include "ImageGeometry.h"
#include "ImageLoader.h"
#include "ImageResize.h"

namespace {
// Scales the image, smoothly and keeping its proportions, to fit inside a box.
class FitImageCommand : public Command
{
public:
    FitImageCommand() : Command("actionFit_Image", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        const QSize current = context.document->image().size();
        FitImageDialog dialog(current, ImageLoader::defaultMaximumSideLimit(),
                              context.dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QSize size = ImageGeometry::fittedSize(current, dialog.box());
        if (size.isEmpty() || size == current || ImageOperationCommand::refusesSize(context, size))
            return;
        context.applyToImage(ImageOperationCommand::title(context, actionName()),
                             [size](const QImage &image, OperationProgress &progress) {
                                 return ImageResize::resized(image, size, &progress,
                                                             ImageResize::Lanczos);
                             });
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::fitImageCommand()
{
    return std::make_unique<FitImageCommand>();
}
