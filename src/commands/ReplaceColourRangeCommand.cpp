/*
 * Builds the command for replacing a range of colours from ReplaceColourRangeDialog and the
 * AdjustDialogCommand template.
 */
#include "AdjustDialogCommand.h"
#include "BuiltinCommands.h"
#include "ReplaceColourRangeDialog.h"

std::unique_ptr<Command> BuiltinCommands::replaceColourRangeCommand()
{
    return std::make_unique<AdjustDialogCommand<ReplaceColourRangeDialog>>(
        "actionReplace_colour_range");
}
