#include "BuiltinCommands.h"

#include "Document.h"
#include "StrokeFillDialog.h"

#include <QCoreApplication>

namespace {
QImage solid(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull())
        image.fill(colour);
    return image;
}

// Fills the selection with the secondary colour and outlines it with the primary one, along its
// edge (half the width inside, half outside), in one step.
class StrokeAndFillCommand : public Command
{
public:
    StrokeAndFillCommand() : Command("actionStroke_and_fill", NeedsSelection | NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        StrokeFillDialog dialog(context.dialogParent);
        if (dialog.exec() != QDialog::Accepted || !context.document)
            return;
        const SelectionMask selection = context.document->selection();
        const bool fill = dialog.fill();
        const int width = dialog.stroke() ? dialog.strokeWidth() : 0;
        const QColor stroke = context.primaryColour;
        const QColor inside = context.secondaryColour;
        // The stroke runs outside the selection too, so the work keeps to its own masks.
        context.applyToImage(
            QCoreApplication::translate("MainWindow", "Stroke and Fill"),
            [selection, fill, width, stroke, inside](const QImage &image, OperationProgress &) {
                QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                if (fill)
                    result = selection.blend(result, solid(image.size(), inside));
                if (width > 0) {
                    const int outside = width / 2;
                    const SelectionMask ring = selection.expanded(outside).combined(
                        selection.contracted(width - outside), SelectionMask::Combine::Subtract);
                    result = ring.blend(result, solid(image.size(), stroke));
                }
                return result;
            },
            CommandContext::Scope::WholeImage);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::strokeAndFillCommand()
{
    return std::make_unique<StrokeAndFillCommand>();
}
