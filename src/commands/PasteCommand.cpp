#include "BuiltinCommands.h"

#include "ClipboardImage.h"

#include "PaintWidget.h"
#include "PointerTool.h"
#include "ToolManager.h"
#include "ToolPalette.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace {
// Pastes the clipboard's image as the pointer tool's floating paste, which can then be dragged
// into place; the pointer tool becomes the current tool.
class PasteCommand : public Command
{
public:
    PasteCommand() : Command("actionPaste", NeedsIdleDocument | NeedsClipboardImage) {}

    void run(const CommandContext &context) override
    {
        ToolPalette *palette = context.palette;
        const QPointer<PaintWidget> canvas = context.canvas;
        ClipboardImage::forPaste(context, [palette, canvas](const QImage &image) {
            if (!canvas)
                return;
            PointerTool *pointer = ToolManager::instance()->pointerTool();
            palette->select(pointer);
            pointer->setPastedImage(canvas->toolEnvironment(), image);
        });
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::pasteCommand()
{
    return std::make_unique<PasteCommand>();
}
