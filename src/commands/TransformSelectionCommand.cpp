#include "BuiltinCommands.h"

#include "ActionOfCommand.h"
#include "Document.h"
#include "PointerTool.h"
#include "ToolManager.h"
#include "ToolPalette.h"

namespace {
// Gives the selection's box handles for the pointer to move and resize it; again takes them away.
class TransformSelectionCommand : public Command
{
public:
    TransformSelectionCommand() : Command("actionTransform_2", NeedsSelection) {}

    void run(const CommandContext &context) override
    {
        PointerTool *pointer = ToolManager::instance()->pointerTool();
        const bool on = !pointer->transformingSelection();
        pointer->setTransformingSelection(on);
        if (QAction *action = actionOfCommand(context, actionName())) {
            action->setCheckable(true);
            action->setChecked(on);
        }
        // Selected again, the pointer shows its frame on the document.
        if (context.palette)
            context.palette->select(pointer);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::transformSelectionCommand()
{
    return std::make_unique<TransformSelectionCommand>();
}
