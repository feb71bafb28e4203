/*
 * Selects the command's own gradient tool in the palette with the palette's two colours, and
 * selects the earlier tool again once the drag has finished. The tool is a member, so the command
 * must live as long as the palette may point to it.
 */
#include "BuiltinCommands.h"

#include "ColorBoxWidget.h"
#include "GradientTool.h"
#include "PointerTool.h"
#include "ToolManager.h"
#include "ToolPalette.h"

#include <QObject>

namespace {
// Lends the canvas the gradient tool for one drag, then gives the previous tool back.
class GradientCommand : public Command
{
public:
    GradientCommand() : Command("actionGradient", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        ToolPalette *palette = context.palette;
        if (!palette)
            return;
        // With the gradient tool already lent, a second run must not record it as the tool to go
        // back to.
        Tool *previous = palette->currentTool();
        if (previous == &tool)
            return;
        tool.setColours(palette->colours()->primaryColor(), palette->colours()->secondaryColor());
        // Drops the connection of an earlier run whose drag never finished; otherwise one finished
        // signal would call two handlers.
        QObject::disconnect(finishedConnection);
        finishedConnection = QObject::connect(
            &tool, &GradientTool::finished, palette,
            [this, palette, previous] {
                QObject::disconnect(finishedConnection);
                // Another tool may have been chosen meanwhile, and that choice stands.
                if (palette->currentTool() != &tool)
                    return;
                palette->select(previous);
                // If selecting the previous tool had no effect, the pointer takes over, so the
                // loan still ends.
                if (palette->currentTool() == &tool)
                    palette->select(ToolManager::instance()->pointerTool());
            },
            // After the canvas has recorded the release's step.
            Qt::QueuedConnection);
        palette->selectTool(&tool, QStringLiteral("gradient"));
    }

private:
    GradientTool tool;
    QMetaObject::Connection finishedConnection;
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::gradientCommand()
{
    return std::make_unique<GradientCommand>();
}
