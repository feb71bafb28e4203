#include "BuiltinCommands.h"

#include "ClipboardImage.h"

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
        ToolPalette *palette = context.palette;
        ClipboardImage::forPaste(context, [palette](const QImage &image) {
            PointerTool *pointer = ToolManager::instance()->pointerTool();
            palette->select(pointer);
            pointer->setPastedImage(image);
        });
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::pasteCommand()
{
    return std::make_unique<PasteCommand>();
}
