#include "BuiltinCommands.h"

#include "PaintWidget.h"
#include "ShapeClipboard.h"

namespace {
// The selection's pixels, or the whole image, become the pattern of Fill With Pattern.
class DefinePatternCommand : public Command
{
public:
    DefinePatternCommand() : Command("actionDefine_pattern", NeedsDocument) {}

    void run(const CommandContext &context) override
    {
        const PaintWidget *canvas = context.canvas;
        ShapeClipboard::pattern() =
            canvas->hasSelection() ? canvas->selection().cutOut(canvas->image()) : canvas->image();
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::definePatternCommand()
{
    return std::make_unique<DefinePatternCommand>();
}
