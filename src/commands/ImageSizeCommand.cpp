#include "BuiltinCommands.h"

#include "Document.h"
#include "ImageLoader.h"
#include "ImageResize.h"
#include "NewDialog.h"

#include <QCoreApplication>

namespace {
// Resizes to exactly the size entered, through the new-image dialog, by the resampling chosen.
class ImageSizeCommand : public Command
{
public:
    ImageSizeCommand() : Command("actionImage_Size", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        // Any size the editor can open; the dialog keeps a larger image's own size.
        NewDialog dialog(ImageLoader::defaultMaximumSideLimit(), context.dialogParent);
        dialog.setWindowTitle(QCoreApplication::translate("MainWindow", "Resize Image"));
        const QSize current = context.document->image().size();
        dialog.setImageSize(current);
        dialog.offerResampling(ImageResize::defaultResampling(current));
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QSize size = dialog.imageSize();
        // A larger image than the limit may keep its own size.
        if (size.isEmpty() || size == current || ImageOperationCommand::refusesSize(context, size))
            return;
        const auto resampling =
            ImageResize::Resampling(qBound(0, dialog.resampling(), int(ImageResize::Lanczos)));
        context.applyToImage(ImageOperationCommand::title(context, actionName()),
                             [size, resampling](const QImage &image, OperationProgress &progress) {
                                 return ImageResize::resized(image, size, &progress, resampling);
                             });
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::imageSizeCommand()
{
    return std::make_unique<ImageSizeCommand>();
}
