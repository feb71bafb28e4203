/*
 * Gives the shared selection-editing command a function that swaps the mask for its inverse over
 * the given size.
 */
#include "BuiltinCommands.h"

#include "SelectionEditCommand.h"

std::unique_ptr<Command> BuiltinCommands::invertSelectionCommand()
{
    // Inverting nothing selects everything.
    return std::make_unique<SelectionEditCommand>(
        "actionInvert", Command::NeedsDocument,
        [](const SelectionMask &selection, const QSize &size) { return selection.inverted(size); });
}
