/*
 * Creates the actionContract command, a SelectionDistanceCommand constructed with false.
 */
#include "BuiltinCommands.h"

#include "SelectionDistanceCommand.h"

std::unique_ptr<Command> BuiltinCommands::contractCommand()
{
    return std::make_unique<SelectionDistanceCommand>("actionContract", false);
}
