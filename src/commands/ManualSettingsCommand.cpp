#include "BuiltinCommands.h"

#include "Document.h"
#include "SelectionRectDialog.h"

namespace {
// A rectangle selection typed in: left, top, width and height.
class ManualSettingsCommand : public Command
{
public:
    ManualSettingsCommand() : Command("actionManual_settings", NeedsDocument) {}

    void run(const CommandContext &context) override
    {
        const QSize size = context.document->image().size();
        SelectionRectDialog dialog(size, context.document->selection().boundingRect(),
                                   context.dialogParent);
        if (dialog.exec() != QDialog::Accepted || !context.document)
            return;
        context.document->setSelection(SelectionMask::rectangle(size, dialog.rect()));
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::manualSettingsCommand()
{
    return std::make_unique<ManualSettingsCommand>();
}
