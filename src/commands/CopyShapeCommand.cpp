/*
 * Stores the document's current selection, not its pixels, as the shape of ShapeClipboard,
 * replacing what was there; it needs a selection to run.
 */
#include "BuiltinCommands.h"

#include "Document.h"
#include "ShapeClipboard.h"

namespace {
class CopyShapeCommand : public Command
{
public:
    CopyShapeCommand() : Command("actionCopy_shape", NeedsSelection) {}

    void run(const CommandContext &context) override
    {
        ShapeClipboard::shape() = context.document->selection();
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::copyShapeCommand()
{
    return std::make_unique<CopyShapeCommand>();
}
