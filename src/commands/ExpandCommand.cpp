/*
 * Sets up the general SelectionDistanceCommand, through its flag, for the Expand action.
 */
#include "BuiltinCommands.h"

#include "SelectionDistanceCommand.h"

std::unique_ptr<Command> BuiltinCommands::expandCommand()
{
    return std::make_unique<SelectionDistanceCommand>("actionExpand", true);
}
