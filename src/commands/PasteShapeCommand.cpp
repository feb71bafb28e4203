#include "BuiltinCommands.h"

#include "Document.h"
#include "ShapeClipboard.h"

namespace {
// The copied shape becomes the selection, stretched to this image when it came from another size.
class PasteShapeCommand : public Command
{
public:
    PasteShapeCommand() : Command("actionPaste_shape", NeedsDocument) {}

    void run(const CommandContext &context) override
    {
        const SelectionMask &shape = ShapeClipboard::shape();
        if (!shape.isEmpty())
            context.document->setSelection(shape.scaled(context.document->image().size()));
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::pasteShapeCommand()
{
    return std::make_unique<PasteShapeCommand>();
}
