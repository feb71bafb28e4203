#include "BuiltinCommands.h"

#include "PaintWidget.h"
#include "TextTool.h"
#include "ToolManager.h"
#include "ToolPalette.h"
#include "textDialog.h"

namespace {
// Asks for a text and hands it to the text tool, which places it on the document.
class TextCommand : public Command
{
public:
    TextCommand() : Command("actionText", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        textDialog dialog(context.dialogParent);
        if (context.palette)
            dialog.setColor(context.palette->primaryColor());
        if (dialog.exec() != QDialog::Accepted)
            return;
        TextTool *text = ToolManager::instance()->textTool();
        context.palette->selectTool(text, QStringLiteral("text"));
        text->setColor(dialog.color());
        text->setText(context.canvas->toolEnvironment(), dialog.text(), dialog.selectedFont());
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::textCommand()
{
    return std::make_unique<TextCommand>();
}
