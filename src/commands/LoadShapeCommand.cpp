#include "BuiltinCommands.h"

#include "Document.h"
#include "ShapeFile.h"

#include <QApplication>
#include <QFileDialog>

namespace {
// A shape file becomes the selection, scaled to the document; a file that is not a readable
// image changes nothing.
class LoadShapeCommand : public Command
{
public:
    LoadShapeCommand() : Command("actionLoad_shape", NeedsDocument) {}

    void run(const CommandContext &context) override
    {
        const QString path = QFileDialog::getOpenFileName(
            context.dialogParent, QApplication::translate("MainWindow", "Load Shape"), QString(),
            QApplication::translate("MainWindow", "Shapes (*.png);;All files (*)"));
        if (path.isEmpty() || !context.document)
            return;
        QString reason;
        const SelectionMask shape =
            ShapeFile::load(path, context.document->image().size(), &reason);
        if (!reason.isEmpty()) {
            context.showError(reason);
            return;
        }
        context.document->setSelection(shape);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::loadShapeCommand()
{
    return std::make_unique<LoadShapeCommand>();
}
