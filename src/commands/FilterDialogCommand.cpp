/*
 * Runs a filter whose settings come from a dialog with a live preview. run() fills the dialog,
 * restores the last accepted values and, on acceptance, remembers the new ones and applies the
 * filter through the context. The same filter() serves both uses: the preview passes it a Place
 * for the pixels shown, the final pass a null one.
 */
#include "FilterDialogCommand.h"

#include "FilterDialog.h"
#include "ImageOperationCommand.h"
#include "MagickBridge.h"
#include "PaintWidget.h"

#include <QAction>

#include <memory>

FilterDialogCommand::FilterDialogCommand(const char *actionName)
    : Command(actionName, NeedsIdleDocument)
{
}

void FilterDialogCommand::accepted(const FilterDialog &) {}

void FilterDialogCommand::restore(FilterDialog &dialog) const
{
    dialog.setValues(lastValues);
}

void FilterDialogCommand::remember(const FilterDialog &dialog)
{
    lastValues = dialog.values();
}

void FilterDialogCommand::applyAccepted(const CommandContext &context, const QString &title,
                                        const FilterDialog &dialog) const
{
    // Built here from the dialog's values, because a worker may still be running the filter after
    // run() has returned and the dialog is gone.
    const Filter work = filter(dialog);
    context.applyToImage(
        title,
        [work](const QImage &image, OperationProgress &progress) {
            return work(image, nullptr, &progress);
        },
        CommandContext::FadableStep);
}

void FilterDialogCommand::run(const CommandContext &context)
{
    const QString title = ImageOperationCommand::title(context, actionName());
    FilterDialog dialog(title, context.canvas, context.dialogParent);
    addSettings(dialog, context);
    restore(dialog);
    const QSize size = context.canvas->image().size();
    dialog.setPreviewMaker([this, &dialog, size]() -> PaintWidget::PlacedPreview {
        Filter work = filter(dialog);
        // The view repaints the same pixels often (a window passing over it); the last result
        // serves again, and a random filter's preview then does not flicker.
        struct Shown
        {
            QImage pixels;
            std::vector<int> columns;
            std::vector<int> rows;
            QImage result;
        };
        // Each call of the maker starts an empty cache, so a result made with earlier settings is
        // not shown for new ones.
        auto last = std::make_shared<Shown>();
        return [work, size, last](const QImage &pixels, const std::vector<int> &columns,
                                  const std::vector<int> &rows) {
            // A null result does not count as a hit, so a failed preview is tried again at the
            // next repaint.
            if (!last->result.isNull() && last->columns == columns && last->rows == rows &&
                last->pixels == pixels)
                return last->result;
            const PixelFilters::Place place{size, columns, rows};
            // Rather the document unchanged for a moment than a window waiting for a worker.
            const MagickBridge::NoWaitScope noWait;
            QImage result;
            try {
                result = work(pixels, &place, nullptr);
            } catch (const std::exception &) {
                return QImage();
            }
            *last = {pixels, columns, rows, result};
            return result;
        };
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reached only on acceptance: a cancelled dialog leaves the remembered values as they were.
    remember(dialog);
    accepted(dialog);
    applyAccepted(context, title, dialog);
}
