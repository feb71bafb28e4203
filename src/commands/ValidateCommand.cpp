#include "BuiltinCommands.h"

#include "PaintWidget.h"

namespace {
// Drops the floating paste (or placed text) into the image as one history step, as Enter does.
class ValidateCommand : public Command
{
public:
    ValidateCommand() : Command("actionValidate", NeedsIdleDocument) {}

    void run(const CommandContext &context) override { context.canvas->commitTool(); }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::validateCommand()
{
    return std::make_unique<ValidateCommand>();
}
