/*
 * Toggles one setting in three places: the pointer tool, which holds the state, the action's check
 * mark and the document's present selection.
 */
#include "BuiltinCommands.h"

#include "ActionOfCommand.h"
#include "Document.h"
#include "PointerTool.h"
#include "ToolManager.h"

namespace {
// Smooth selection edges, for new selections and the active document's one.
class AntialiasingCommand : public Command
{
public:
    AntialiasingCommand() : Command("actionAntialiasing", NeedsDocument) {}

    void run(const CommandContext &context) override
    {
        PointerTool *pointer = ToolManager::instance()->pointerTool();
        const bool smooth = !pointer->antialiased();
        pointer->setAntialiased(smooth);
        if (QAction *action = actionOfCommand(context, actionName())) {
            // An action ignores setChecked until it is checkable, so this comes first.
            action->setCheckable(true);
            action->setChecked(smooth);
        }
        const SelectionMask &selection = context.document->selection();
        // Hardening comes first both ways, so smoothing starts from hard edges and repeated
        // toggles don't soften them further.
        context.document->setSelection(smooth ? selection.hardened().smoothed()
                                              : selection.hardened());
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::antialiasingCommand()
{
    return std::make_unique<AntialiasingCommand>();
}
