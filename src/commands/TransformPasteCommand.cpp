#include "BuiltinCommands.h"

#include "ActionOfCommand.h"
#include "PaintWidget.h"
#include "PointerTool.h"
#include "ToolManager.h"

namespace {
// Gives the floating paste handles to scale and turn it; again takes them away. Validate (or
// Enter) drops it into the image, Esc cancels it.
class TransformPasteCommand : public Command
{
public:
    TransformPasteCommand() : Command("actionTransform", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        PointerTool *pointer = ToolManager::instance()->pointerTool();
        if (context.canvas->tool() != pointer || !context.canvas->holdsToolWork())
            return;
        const bool on = !pointer->transformingPaste();
        pointer->setTransformingPaste(context.canvas->toolEnvironment(), on);
        if (QAction *action = actionOfCommand(context, actionName())) {
            action->setCheckable(true);
            action->setChecked(on);
        }
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::transformPasteCommand()
{
    return std::make_unique<TransformPasteCommand>();
}
