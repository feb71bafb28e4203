/*
 * Supplies the colour balance command by giving its dialog to the shared AdjustDialogCommand
 * template.
 */
#include "AdjustDialogCommand.h"
#include "BuiltinCommands.h"
#include "ColourBalanceDialog.h"

std::unique_ptr<Command> BuiltinCommands::colourBalanceCommand()
{
    return std::make_unique<AdjustDialogCommand<ColourBalanceDialog>>("actionColour_balance");
}
