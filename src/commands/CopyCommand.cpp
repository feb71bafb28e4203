#include "BuiltinCommands.h"

#include "PaintWidget.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
// Copies the whole image, as the pointer tool's Copy does.
class CopyCommand : public Command
{
public:
    CopyCommand() : Command("actionCopy", NeedsDocument) {}

    void run(const CommandContext &context) override
    {
        QGuiApplication::clipboard()->setImage(context.canvas->image(), QClipboard::Clipboard);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::copyCommand()
{
    return std::make_unique<CopyCommand>();
}
