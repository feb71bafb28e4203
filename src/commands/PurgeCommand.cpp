/*
 * Asks the user to confirm, then empties three stores in turn: the active document's undo history,
 * the program's own shape clipboard and, if the program owns it, the system clipboard.
 */
#include "BuiltinCommands.h"

#include "Document.h"
#include "ShapeClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>

namespace {
// Frees memory: the active document's undo history and the images the program keeps.
class PurgeCommand : public Command
{
public:
    PurgeCommand() : Command("actionPurge", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            context.dialogParent, QApplication::translate("MainWindow", "Purge"),
            QApplication::translate("MainWindow",
                                    "Drop the undo history of this image and the images kept "
                                    "for pasting? This cannot be undone."));
        // The question runs its own event loop, so the document is tested after the answer and
        // before anything is dropped.
        if (answer != QMessageBox::Yes || !context.document)
            return;
        context.document->purgeHistory();
        ShapeClipboard::clear();
        // Data copied in another program stays: clearing the clipboard frees memory here only when
        // this program supplied its content.
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (clipboard->ownsClipboard())
            clipboard->clear(QClipboard::Clipboard);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::purgeCommand()
{
    return std::make_unique<PurgeCommand>();
}
