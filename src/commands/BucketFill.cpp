/*
 * Fills the area around a point by one of two routes, chosen by the document's pixel format.
 * Formats FillRegion can paint go through changeInPlace(), which first finds the region and then
 * returns a writer for it; others are replaced whole by applyToImage().
 */
#include "BucketFill.h"

#include "CommandContext.h"
#include "FloodFill.h"
#include "MagickBridge.h"
#include "PaintWidget.h"

#include <memory>

void BucketFill::fill(const CommandContext &context, const QString &title, const QPoint &point,
                      const QColor &color, int tolerance)
{
    if (!context.canvas)
        return;
    if (!FillRegion::paintsInPlace(context.canvas->image().format())) {
        context.applyToImage(
            title, [point, color, tolerance](const QImage &image, OperationProgress &progress) {
                // Named so that it lives until the fill below has returned.
                const MagickBridge::ProgressScope scope(&progress);
                return MagickBridge::instance()->floodFill(image, point, color, tolerance);
            });
        return;
    }
    context.changeInPlace(title, [point, color, tolerance](const QImage &image,
                                                           const SelectionMask &selection,
                                                           OperationProgress &progress) {
        // The area runs on beneath the selection's edge; only the pixels inside it are painted.
        auto region = std::make_shared<const FillRegion>(
            FloodFill::region(image, point, tolerance, &progress));
        const QImage coverage = selection.mask();
        CommandContext::Writer writer;
        // When no pixel would change, the writer stays empty.
        if (region->changes(image, color, coverage))
            writer = [region, color, coverage, selection](QImage &document) {
                const QRect painted = region->paint(document, color, coverage);
                // An empty selection means no limit, so its bounding rectangle must not cut down
                // the painted one.
                return selection.isEmpty() ? painted : painted & selection.boundingRect();
            };
        return writer;
    });
}
