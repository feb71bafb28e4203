/*
 * Moves the selection's outline to the middle, leaving the image's pixels alone.
 */
#include "BuiltinCommands.h"

#include "SelectionEditCommand.h"

std::unique_ptr<Command> BuiltinCommands::centerSelectionCommand()
{
    return std::make_unique<SelectionEditCommand>(
        "actionCenter", Command::NeedsSelection,
        [](const SelectionMask &selection, const QSize &size) {
            const QRect box = selection.boundingRect();
            const QPoint target((size.width() - box.width()) / 2,
                                (size.height() - box.height()) / 2);
            // moved() takes an offset: a box 30 wide at x 10 in a width of 100 has target 35 and
            // moves by 25.
            return selection.moved(target - box.topLeft());
        });
}
