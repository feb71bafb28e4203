#include "BuiltinCommands.h"

#include "PaintWidget.h"

namespace {
// Cuts the image to the selection's bounding box, as the pointer's Crop does.
class CropCommand : public Command
{
public:
    CropCommand() : Command("actionCrop", NeedsSelection | NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        PaintWidget *canvas = context.canvas;
        canvas->setImage(canvas->image().copy(canvas->selection().boundingRect()), SelectionMask());
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::cropCommand()
{
    return std::make_unique<CropCommand>();
}
