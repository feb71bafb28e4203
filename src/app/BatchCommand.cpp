#include "WindowCommands.h"

#include "BatchDialog.h"
#include "CommandContext.h"

namespace {
// A batch works on files, not on the documents, and is there without one.
class BatchCommand : public Command
{
public:
    BatchCommand() : Command("actionAutomate_Batch", Needs()) {}

    void run(const CommandContext &context) override
    {
        BatchDialog dialog(context.dialogParent);
        dialog.exec();
    }
};
} // namespace

std::unique_ptr<Command> WindowCommands::batchCommand()
{
    return std::make_unique<BatchCommand>();
}
