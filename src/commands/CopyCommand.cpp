#include "BuiltinCommands.h"

#include "PaintWidget.h"
#include "ShapeClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
// Copies the selected pixels (transparent outside an irregular selection), or the whole image
// without a selection.
class CopyCommand : public Command
{
public:
    CopyCommand() : Command("actionCopy", NeedsDocument) {}

    void run(const CommandContext &context) override
    {
        const PaintWidget *canvas = context.canvas;
        const QImage image = canvas->image();
        ShapeClipboard::copiedFrom() =
            canvas->hasSelection() ? canvas->selection().boundingRect() : image.rect();
        QGuiApplication::clipboard()->setImage(
            canvas->hasSelection() ? canvas->selection().cutOut(image) : image,
            QClipboard::Clipboard);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::copyCommand()
{
    return std::make_unique<CopyCommand>();
}
