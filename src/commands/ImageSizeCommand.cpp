#include "BuiltinCommands.h"

#include "ImageLoader.h"
#include "ImageResize.h"
#include "NewDialog.h"
#include "PaintWidget.h"

#include <QCoreApplication>

namespace {
// Resizes to exactly the size entered, through the new-image dialog.
class ImageSizeCommand : public Command
{
public:
    ImageSizeCommand() : Command("actionImage_Size", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        // Any size the editor can open; the dialog keeps a larger image's own size.
        NewDialog dialog(ImageLoader::defaultMaximumSideLimit(), context.dialogParent);
        dialog.setWindowTitle(QCoreApplication::translate("MainWindow", "Resize Image"));
        dialog.setImageSize(context.canvas->image().size());
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QSize size = dialog.imageSize();
        context.applyToImage(ImageOperationCommand::title(context, actionName()),
                             [size](const QImage &image, OperationProgress &progress) {
                                 return ImageResize::resized(image, size, &progress);
                             });
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::imageSizeCommand()
{
    return std::make_unique<ImageSizeCommand>();
}
