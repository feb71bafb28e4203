#include "BuiltinCommands.h"

#include "Document.h"

namespace {
// The document counts as true colour again: a reduction made by Indexed Mode no longer applies.
// Its pixels stay as they are; painting brings in any colour anyway.
class RgbModeCommand : public Command
{
public:
    RgbModeCommand() : Command("actionRGB_Mode", NeedsIdleDocument) {}

    void run(const CommandContext &context) override { context.document->forgetReduction(); }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::rgbModeCommand()
{
    return std::make_unique<RgbModeCommand>();
}
