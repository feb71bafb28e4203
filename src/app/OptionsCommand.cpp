/*
 * Opens the preferences at the page of default values and, once they are accepted, runs the
 * callback handed in by the factory, so that the command needs to know nothing of the main window
 * or its tool panels.
 */
#include "WindowCommands.h"

#include "CommandContext.h"
#include "prefsDialog.h"

namespace {
// Preferences opened at the tools' default values.
class OptionsCommand : public Command
{
public:
    explicit OptionsCommand(std::function<void()> applied)
        : Command("actionOptions", Needs()), applied(std::move(applied))
    {
    }

    void run(const CommandContext &context) override
    {
        prefsDialog dialog(context.dialogParent);
        dialog.showPage(prefsDialog::DefaultValuesPage);
        // Calling an empty std::function throws, hence the second test.
        if (dialog.exec() == QDialog::Accepted && applied)
            applied();
    }

private:
    std::function<void()> applied;
};
} // namespace

std::unique_ptr<Command> WindowCommands::optionsCommand(std::function<void()> applied)
{
    return std::make_unique<OptionsCommand>(std::move(applied));
}
