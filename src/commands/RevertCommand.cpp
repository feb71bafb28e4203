/*
 * Asks before reading the document's file again, then loads it inside applyToImage, so the loaded
 * image takes the place of the current one like the result of any other operation.
 */
#include "BuiltinCommands.h"

#include "ImageLoader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <stdexcept>

namespace {
// Reads the document's file again, after asking; one step, so Undo brings the edits back.
class RevertCommand : public Command
{
public:
    RevertCommand() : Command("actionRevert", NeedsDocumentFile) {}

    void run(const CommandContext &context) override
    {
        // A copy of the path, which the work below captures by value.
        const QString path = context.documentPath;
        if (path.isEmpty())
            return;
        QMessageBox box(QMessageBox::Question, QCoreApplication::translate("MainWindow", "Revert"),
                        QCoreApplication::translate("MainWindow",
                                                    "Read %1 again? The image goes back to the "
                                                    "file; Undo brings the changes back.")
                            .arg(QFileInfo(path).fileName()),
                        QMessageBox::Cancel, context.dialogParent);
        // The file name is shown as it is, whatever it holds.
        box.setTextFormat(Qt::PlainText);
        QPushButton *revert = box.addButton(QCoreApplication::translate("MainWindow", "Revert"),
                                            QMessageBox::AcceptRole);
        // Enter picks Cancel, so the edits are not dropped by a stray key press.
        box.setDefaultButton(QMessageBox::Cancel);
        box.exec();
        // Compared by pointer because Revert is a button added by hand; Cancel and closing the box
        // both end here.
        if (box.clickedButton() != revert)
            return;
        // The image passed to the work is left unnamed, since the result comes from the file
        // alone.
        context.applyToImage(ImageOperationCommand::title(context, actionName()),
                             [path](const QImage &, OperationProgress &progress) {
                                 // The same loader and limits as Open.
                                 ImageLoader loader;
                                 const ImageLoader::Status status = loader.load(path, &progress);
                                 // A cancelled load leaves by its own exception type, which keeps
                                 // it apart from a failure that has a reason to tell.
                                 if (status == ImageLoader::Cancelled)
                                     throw OperationProgress::OperationCancelled();
                                 // The exception copies the text, so the temporary byte array may
                                 // go once it is built.
                                 if (status == ImageLoader::Refused)
                                     throw std::runtime_error(
                                         loader.reason().toLocal8Bit().constData());
                                 return loader.image();
                             });
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::revertCommand()
{
    return std::make_unique<RevertCommand>();
}
