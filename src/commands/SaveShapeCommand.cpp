/*
 * Asks for a file name and writes the document's selection there as a PNG through ShapeFile; a
 * failed save shows the reason it gives.
 */
#include "BuiltinCommands.h"

#include "Document.h"
#include "ShapeFile.h"

#include <QApplication>
#include <QFileDialog>

namespace {
class SaveShapeCommand : public Command
{
public:
    SaveShapeCommand() : Command("actionSave_shape", NeedsSelection) {}

    void run(const CommandContext &context) override
    {
        QString path = QFileDialog::getSaveFileName(
            context.dialogParent, QApplication::translate("MainWindow", "Save Shape"), QString(),
            QApplication::translate("MainWindow", "Shapes (*.png)"));
        if (path.isEmpty() || !context.document)
            return;
        // A name typed without the ending gets it, so "leaf" becomes "leaf.png", while "leaf.PNG"
        // stays as typed because case is ignored.
        if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            path += QLatin1String(".png");
        QString reason;
        if (!ShapeFile::save(context.document->selection(), path, &reason))
            context.showError(reason);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::saveShapeCommand()
{
    return std::make_unique<SaveShapeCommand>();
}
