#include "BuiltinCommands.h"

#include "ClipboardImage.h"
#include "Document.h"

namespace {
// The clipboard's image as a new Untitled document.
class PasteAsNewImageCommand : public Command
{
public:
    PasteAsNewImageCommand() : Command("actionPaste_as_new_image", NeedsClipboardImage) {}

    void run(const CommandContext &context) override
    {
        if (!context.addDocument)
            return;
        // The new image is no document's: the active one stays free meanwhile.
        CommandContext detached = context;
        detached.canvas = nullptr;
        ClipboardImage::forPaste(detached, context.addDocument);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::pasteAsNewImageCommand()
{
    return std::make_unique<PasteAsNewImageCommand>();
}
