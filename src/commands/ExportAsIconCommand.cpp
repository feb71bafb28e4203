/*
 * Asks for the icon sizes, then for a target path, and hands both with the document's image to
 * DocumentFile::writeIcon(). Cancelling either dialog ends the command with nothing written, and a
 * failed write is shown with its reason.
 */
#include "BuiltinCommands.h"

#include "Document.h"
#include "DocumentFile.h"
#include "IconSizesDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
// Writes the document as a Windows icon of the sizes chosen, with the care of every save: the
// target is replaced only once the new file is complete.
class ExportAsIconCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(ExportAsIconCommand)
public:
    ExportAsIconCommand() : Command("actionExport_as_icon", NeedsDocument) {}

    void run(const CommandContext &context) override
    {
        IconSizesDialog dialog(context.dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QString document = context.document->filePath();
        // A document at /a/logo.v2.png suggests /a/logo.v2.ico, as completeBaseName() cuts only
        // the last suffix; a document without a file suggests nothing.
        const QString suggested =
            document.isEmpty()
                ? QString()
                : QFileInfo(document).absoluteDir().filePath(
                      QFileInfo(document).completeBaseName() + QStringLiteral(".ico"));
        QString path = QFileDialog::getSaveFileName(context.dialogParent, tr("Export As Icon"),
                                                    suggested, tr("Icons (*.ico)"));
        if (path.isEmpty())
            return;
        // Typing logo gives logo.ico, while logo.png keeps its suffix.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".ico");
        QString reason;
        // Both texts go into one arg() call, so a %2 within the path is not taken for the reason's
        // place.
        if (!DocumentFile::writeIcon(context.document->image(), dialog.sizes(), path, &reason))
            context.showError(tr("The icon %1 cannot be written: %2")
                                  .arg(QDir::toNativeSeparators(path), reason));
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::exportAsIconCommand()
{
    return std::make_unique<ExportAsIconCommand>();
}
