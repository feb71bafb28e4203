/*
 * Makes the command that replaces the selection by its bounding box, whatever the image size.
 */
#include "BuiltinCommands.h"

#include "SelectionEditCommand.h"

std::unique_ptr<Command> BuiltinCommands::boundingBoxCommand()
{
    return std::make_unique<SelectionEditCommand>(
        "actionBounding_box", Command::NeedsSelection,
        [](const SelectionMask &selection, const QSize &) { return selection.boundingBox(); });
}
