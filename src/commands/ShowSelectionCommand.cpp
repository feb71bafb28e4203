/*
 * Flips whether the canvas shows its selection, then makes the command's action show the new
 * state.
 */
#include "BuiltinCommands.h"

#include "ActionOfCommand.h"
#include "PaintWidget.h"

namespace {
// Hides or shows the active document's marching ants; the selection itself stays.
class ShowSelectionCommand : public Command
{
public:
    ShowSelectionCommand() : Command("actionShow_selection", NeedsDocument) {}

    void run(const CommandContext &context) override
    {
        const bool shown = !context.canvas->isSelectionShown();
        context.canvas->setSelectionShown(shown);
        // The canvas has changed by now, so a command without an action still works.
        if (QAction *action = actionOfCommand(context, actionName())) {
            // A check mark shows only on a checkable action, so this comes before setChecked().
            action->setCheckable(true);
            action->setChecked(shown);
        }
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::showSelectionCommand()
{
    return std::make_unique<ShowSelectionCommand>();
}
