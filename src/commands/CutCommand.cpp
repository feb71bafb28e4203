/*
 * Puts the selected pixels on the system clipboard and their bounding box in ShapeClipboard, then
 * leaves the erasing to ClearCommand.
 */
#include "BuiltinCommands.h"

#include "ClearCommand.h"
#include "PaintWidget.h"
#include "ShapeClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
// Copies the selection's pixels, then clears them.
class CutCommand : public Command
{
public:
    CutCommand() : Command("actionCut", NeedsSelection | NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        const PaintWidget *canvas = context.canvas;
        ShapeClipboard::copiedFrom() = canvas->selection().boundingRect();
        // This has to come before the clear: cutOut reads the canvas's present image, which must
        // still hold the pixels.
        QGuiApplication::clipboard()->setImage(canvas->selection().cutOut(canvas->image()),
                                               QClipboard::Clipboard);
        ClearCommand::clear(context);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::cutCommand()
{
    return std::make_unique<CutCommand>();
}
