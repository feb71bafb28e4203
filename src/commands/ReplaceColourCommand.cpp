/*
 * Builds the Replace Colour command by handing ReplaceColourDialog to the shared
 * AdjustDialogCommand template.
 */
#include "AdjustDialogCommand.h"
#include "BuiltinCommands.h"
#include "ReplaceColourDialog.h"

std::unique_ptr<Command> BuiltinCommands::replaceColourCommand()
{
    return std::make_unique<AdjustDialogCommand<ReplaceColourDialog>>("actionReplace_colour");
}
