/*
 * Paints the pattern held by ShapeClipboard over the image through applyToImage, or shows an error
 * when none has been defined. The painting itself covers the whole image and knows nothing of the
 * selection.
 */
#include "BuiltinCommands.h"

#include "ShapeClipboard.h"

#include <QCoreApplication>
#include <QPainter>

namespace {
// Tiles the pattern from the image's origin; the selection keeps it inside.
class FillWithPatternCommand : public Command
{
public:
    FillWithPatternCommand()
        : Command("actionFill_with_pattern", NeedsSelection | NeedsIdleDocument)
    {
    }

    void run(const CommandContext &context) override
    {
        // A QImage copy shares its pixels until one side changes, so this is cheap, and the work
        // keeps its pattern even if another is defined meanwhile.
        const QImage pattern = ShapeClipboard::pattern();
        if (pattern.isNull()) {
            context.showError(QCoreApplication::translate(
                "MainWindow", "There is no pattern yet: choose Define Pattern first."));
            return;
        }
        context.applyToImage(QCoreApplication::translate("MainWindow", "Fill With Pattern"),
                             [pattern](const QImage &image, OperationProgress &) {
                                 // QPainter cannot paint on indexed images, hence the conversion
                                 // to a format that also keeps transparency.
                                 QImage filled =
                                     image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                                 // A failed conversion gives a null image, on which no painter
                                 // could begin.
                                 if (filled.isNull())
                                     return filled;
                                 QPainter painter(&filled);
                                 // A texture brush repeats from the painter's origin: a pattern 10
                                 // pixels wide starts again at x = 10, 20 and so on.
                                 painter.fillRect(filled.rect(), QBrush(pattern));
                                 return filled;
                             });
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::fillWithPatternCommand()
{
    return std::make_unique<FillWithPatternCommand>();
}
