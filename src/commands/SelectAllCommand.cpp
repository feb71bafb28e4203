/*
 * Builds the Select All command, whose edit ignores the old selection and returns a mask covering
 * the image's size.
 */
#include "BuiltinCommands.h"

#include "SelectionEditCommand.h"

std::unique_ptr<Command> BuiltinCommands::selectAllCommand()
{
    return std::make_unique<SelectionEditCommand>(
        "actionSelect_all", Command::NeedsDocument,
        [](const SelectionMask &, const QSize &size) { return SelectionMask::all(size); });
}
