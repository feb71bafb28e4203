/*
 * Asks for the icon sizes and then for a path, encodes the canvas's image in memory and writes the
 * bytes to the path. Cancelling either dialog ends the run with nothing written.
 */
#include "BuiltinCommands.h"

#include "IconFile.h"
#include "IconSizesDialog.h"
#include "PaintWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Writes the document as a Windows icon of the sizes chosen, through a temporary file that
// replaces the target only once complete.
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
        const QString document = context.canvas->filePath();
        // A document at /art/logo.v2.png suggests /art/logo.v2.ico, because completeBaseName drops
        // only the last suffix. A document without a path gets no suggestion.
        const QString suggested =
            document.isEmpty()
                ? QString()
                : QFileInfo(document).absoluteDir().filePath(
                      QFileInfo(document).completeBaseName() + QStringLiteral(".ico"));
        QString path = QFileDialog::getSaveFileName(context.dialogParent, tr("Export As Icon"),
                                                    suggested, tr("Icons (*.ico)"));
        if (path.isEmpty())
            return;
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".ico");
        const QByteArray bytes = IconFile::encode(context.canvas->image(), dialog.sizes());
        QSaveFile file(path);
        // The order of the tests matters: a failed open or a short write skips commit, and a
        // QSaveFile destroyed without a commit discards its temporary file, so an existing icon
        // survives. The error text is read from the same file object, whichever test failed.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            context.showError(tr("The icon %1 cannot be written: %2")
                                  .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::exportAsIconCommand()
{
    return std::make_unique<ExportAsIconCommand>();
}
