#include "BuiltinCommands.h"

#include "Document.h"

namespace {
// A new Untitled document with a copy of the image, and a history of its own.
class DuplicateCommand : public Command
{
public:
    DuplicateCommand() : Command("actionDuplicate", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        if (context.addDocument)
            context.addDocument(context.document->image());
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::duplicateCommand()
{
    return std::make_unique<DuplicateCommand>();
}
