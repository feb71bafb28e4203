#include "BuiltinCommands.h"

#include "PaintWidget.h"
#include "TextTool.h"

namespace {
// The selection becomes the box of the floating paste or of the placed text.
class PasteBoundingBoxCommand : public Command
{
public:
    PasteBoundingBoxCommand() : Command("actionPaste_and_text_bounding_box", NeedsDocument) {}

    void run(const CommandContext &context) override
    {
        PaintWidget *canvas = context.canvas;
        const Tool *tool = canvas->tool();
        QRect box = tool ? tool->floatingFrame(canvas->toolEnvironment()) : QRect();
        if (const auto *text = qobject_cast<const TextTool *>(tool); text && text->isPlaced())
            box = text->textRect();
        if (!box.isEmpty())
            canvas->setSelection(SelectionMask::rectangle(canvas->image().size(), box));
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::pasteBoundingBoxCommand()
{
    return std::make_unique<PasteBoundingBoxCommand>();
}
