/*
 * Builds the command by instantiating the AdjustDialogCommand template with GammaCorrectDialog.
 */
#include "AdjustDialogCommand.h"
#include "BuiltinCommands.h"
#include "GammaCorrectDialog.h"

std::unique_ptr<Command> BuiltinCommands::gammaCorrectCommand()
{
    return std::make_unique<AdjustDialogCommand<GammaCorrectDialog>>("actionGamma_correct");
}
