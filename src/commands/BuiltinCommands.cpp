/*
 * Expands the command list into one registry.add() call per maker, in list order.
 */
#include "BuiltinCommands.h"

#include "CommandRegistry.h"

void BuiltinCommands::addAll(CommandRegistry &registry)
{
#define CANVARO_ADD_COMMAND(maker) registry.add(maker());
    CANVARO_BUILTIN_COMMANDS(CANVARO_ADD_COMMAND)
#undef CANVARO_ADD_COMMAND
}
