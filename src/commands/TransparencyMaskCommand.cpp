#include "BuiltinCommands.h"

#include "ClipboardImage.h"
#include "ImageLoader.h"
#include "ImageTransparency.h"
#include "PointerTool.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Looks a text up in the MainWindow context, which the box and the file dialog here share.
QString translated(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

// A greyscale image, from a file or the clipboard, becomes the alpha channel: white opaque,
// black transparent, scaled to the document's size.
class TransparencyMaskCommand : public Command
{
public:
    TransparencyMaskCommand() : Command("actionTransparency_mask", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        // Called only while the document is there.
        const char *name = actionName();
        chooseMask(context, [context, name](const QImage &mask) {
            context.applyToImage(ImageOperationCommand::title(context, name),
                                 [mask](const QImage &image, OperationProgress &) {
                                     return ImageTransparency::withMask(image, mask);
                                 });
        });
    }

private:
    // Hands the mask the user chose to `use`, unless there is none.
    static void chooseMask(const CommandContext &context, const ClipboardImage::Use &use)
    {
        const bool clipboard =
            PointerTool::canPaste(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard));
        QMessageBox box(QMessageBox::Question, translated("Transparency Mask"),
                        translated("Which greyscale image becomes the transparency? White stays "
                                   "opaque, black becomes transparent."),
                        QMessageBox::Cancel, context.dialogParent);
        QPushButton *file = box.addButton(translated("From a File..."), QMessageBox::AcceptRole);
        QPushButton *pasted =
            clipboard ? box.addButton(translated("From the Clipboard"), QMessageBox::AcceptRole)
                      : nullptr;
        box.setDefaultButton(file);
        box.exec();
        if (pasted && box.clickedButton() == pasted)
            return ClipboardImage::forPaste(context, use);
        if (box.clickedButton() != file)
            return;
        const QString path = QFileDialog::getOpenFileName(
            context.dialogParent, translated("Transparency Mask"), QString(),
            translated("Image Files (*.png *.jpg *.jpeg *.gif *.bmp *.tif *.tiff *.webp);;All "
                       "Files (*)"));
        if (path.isEmpty())
            return;
        // Read as Open reads, by the confined decoder within the size limits.
        ImageLoader loader;
        if (loader.load(path) == ImageLoader::Refused) {
            context.showError(loader.reason());
            return;
        }
        use(loader.image());
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::transparencyMaskCommand()
{
    return std::make_unique<TransparencyMaskCommand>();
}
