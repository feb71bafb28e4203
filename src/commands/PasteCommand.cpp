#include "BuiltinCommands.h"

#include "ClipboardImage.h"

#include "PaintWidget.h"
#include "PointerTool.h"
#include "ToolManager.h"
#include "ToolPalette.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
// Pastes the clipboard's image as the pointer tool's floating paste, which can then be dragged
// into place; the pointer tool becomes the current tool.
class PasteCommand : public Command
{
public:
    PasteCommand() : Command("actionPaste", NeedsIdleDocument | NeedsClipboardImage) {}

    void run(const CommandContext &context) override
    {
        const QImage image = ClipboardImage::forPaste(context);
        if (image.isNull())
            return;
        PointerTool *pointer = ToolManager::instance()->pointerTool();
        context.palette->select(pointer);
        pointer->setPastedImage(context.canvas->toolEnvironment(), image);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::pasteCommand()
{
    return std::make_unique<PasteCommand>();
}
