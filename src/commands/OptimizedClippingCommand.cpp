/*
 * Replaces the canvas image with the cut-out directly, in the calling thread, instead of going
 * through applyToImage().
 */
#include "BuiltinCommands.h"

#include "PaintWidget.h"

namespace {
// A cut-out: the selection's bounding box with everything outside the mask transparent.
class OptimizedClippingCommand : public Command
{
public:
    OptimizedClippingCommand()
        : Command("actionOptimized_Clipping", NeedsSelection | NeedsIdleDocument)
    {
    }

    void run(const CommandContext &context) override
    {
        PaintWidget *canvas = context.canvas;
        const QImage cut = canvas->selection().cutOut(canvas->image());
        // A null cut leaves image and selection alone. Otherwise an empty mask goes in with the
        // new image, as the old one was made for the uncropped size.
        if (!cut.isNull())
            canvas->setImage(cut, SelectionMask());
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::optimizedClippingCommand()
{
    return std::make_unique<OptimizedClippingCommand>();
}
