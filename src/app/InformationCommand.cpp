#include "WindowCommands.h"

#include "CommandContext.h"
#include "InformationDialog.h"

#include <QAction>
#include <QWidget>

namespace {
// The help window lists the shortcuts as the window's actions have them at this moment.
class InformationCommand : public Command
{
public:
    InformationCommand() : Command("actionInformation", Needs()) {}

    void run(const CommandContext &context) override
    {
        QWidget *window = context.dialogParent;
        InformationDialog dialog(window ? window->findChildren<QAction *>() : QList<QAction *>(),
                                 window);
        dialog.exec();
    }
};
} // namespace

std::unique_ptr<Command> WindowCommands::informationCommand()
{
    return std::make_unique<InformationCommand>();
}
