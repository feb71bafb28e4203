#include "BuiltinCommands.h"

#include "ClipboardImage.h"
#include "PaintWidget.h"
#include "PasteOptionsDialog.h"
#include "PointerTool.h"
#include "ShapeClipboard.h"
#include "ToolManager.h"
#include "ToolPalette.h"

#include <QPainter>

namespace {
// Pastes as a new image, into the selection (scaled to fit it, kept inside it) or floating at the
// place it was copied from.
class PasteOptionsCommand : public Command
{
public:
    PasteOptionsCommand() : Command("actionPaste_special", NeedsIdleDocument | NeedsClipboardImage)
    {
    }

    void run(const CommandContext &context) override
    {
        // Called only while the document is there.
        ClipboardImage::forPaste(
            context, [context](const QImage &image) { placeWhereAsked(context, image); });
    }

    static void placeWhereAsked(const CommandContext &context, const QImage &image)
    {
        PaintWidget *canvas = context.canvas;
        const QRect origin = ShapeClipboard::copiedFrom();
        const bool original =
            origin.size() == image.size() && canvas->image().rect().intersects(origin);
        PasteOptionsDialog dialog(canvas->hasSelection(), original, context.dialogParent);
        if (dialog.exec() != QDialog::Accepted || context.canvas != canvas)
            return;
        switch (dialog.place()) {
        case PasteOptionsDialog::NewImage:
            if (context.addDocument)
                context.addDocument(image);
            break;
        case PasteOptionsDialog::IntoSelection:
            canvas->setImage(intoSelection(canvas->image(), canvas->selection(), image));
            break;
        case PasteOptionsDialog::OriginalPosition: {
            PointerTool *pointer = ToolManager::instance()->pointerTool();
            context.palette->select(pointer);
            pointer->setPastedImage(canvas->toolEnvironment(), image, origin.topLeft());
            break;
        }
        }
    }

    static QImage intoSelection(const QImage &document, const SelectionMask &selection,
                                const QImage &pasted)
    {
        const QRect box = selection.boundingRect();
        // The proportions are kept: 400 x 200 pasted into a box of 100 x 100 becomes 100 x 50.
        // Small images are enlarged in the same way.
        const QImage scaled =
            pasted.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QRect place(QPoint(0, 0), scaled.size());
        // Centred along the side that is not filled: with the box at 0, 0 the 100 x 50 image lands
        // at 0, 25.
        place.moveCenter(box.center());
        QImage result = document.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The painter is a temporary that ends with this statement, so the result is complete
        // before it is blended.
        QPainter(&result).drawImage(place.topLeft(), scaled);
        // The box can be larger than the selected shape; the blend through the mask keeps the
        // paste inside it.
        return selection.blend(document, result);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::pasteOptionsCommand()
{
    return std::make_unique<PasteOptionsCommand>();
}
