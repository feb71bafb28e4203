#include "BuiltinCommands.h"

#include "Document.h"
#include "ImageLoader.h"
#include "ImageResize.h"
#include "NewDialog.h"
#include "Operation.h"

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
        // The dialog offers the ways in the order of ImageResize::Resampling, which follow the
        // operation's "automatic".
        static const QStringList ways{QStringLiteral("nearestNeighbour"),
                                      QStringLiteral("bilinear"), QStringLiteral("lanczos")};
        const QString way = ways.value(qBound(0, dialog.resampling(), int(ImageResize::Lanczos)));
        QString error;
        const Operation resize =
            Operation::fromParameters(QStringLiteral("resize"),
                                      {{QStringLiteral("width"), size.width()},
                                       {QStringLiteral("height"), size.height()},
                                       {QStringLiteral("resampling"), way}},
                                      &error);
        if (!resize.isValid()) {
            context.showError(error);
            return;
        }
        context.applyOperation(resize);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::imageSizeCommand()
{
    return std::make_unique<ImageSizeCommand>();
}
