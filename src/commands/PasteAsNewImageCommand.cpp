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
        const QImage image = ClipboardImage::forPaste(context);
        if (image.isNull() || !context.addDocument)
            return;
        context.addDocument(image);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::pasteAsNewImageCommand()
{
    return std::make_unique<PasteAsNewImageCommand>();
}
