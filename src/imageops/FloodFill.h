#pragma once

#include "FillRegion.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPolygon>

class OperationProgress;

// Fills and colour-region outlines over an image's own pixels. Colours are compared by their
// straight (non-premultiplied) red, green and blue; alpha plays no part. Areas are 4-connected.
// With a `progress`, both report into it and, once it is cancelled, stop early by throwing
// OperationProgress::OperationCancelled.
class FloodFill
{
public:
    // A copy of `image` in QImage::Format_ARGB32 whose area of the colours within `tolerance` of
    // the colour at `point` (0: exactly that colour) is painted with the opaque `color`; `image`
    // itself when `point` lies outside it.
    static QImage fill(const QImage &image, const QPoint &point, const QColor &color,
                       OperationProgress *progress = nullptr, int tolerance = 0);
    // The area fill() paints, found without writing `image`, for FillRegion::paint() to paint in
    // place; empty for a point outside the image.
    static FillRegion region(const QImage &image, const QPoint &point, int tolerance = 0,
                             OperationProgress *progress = nullptr);

    // The outline of the area within `tolerance` of the colour at `point`: each row's leftmost
    // selected pixel from the top row down, then each row's rightmost from the bottom row up.
    // Black already in the image counts as selected unless the clicked colour is black itself.
    // With `matchAll`, the top-to-bottom pass also selects the areas it meets of exactly the
    // clicked colour, up to each row's first selected pixel. Empty for a point outside the image.
    // The wand's region as a mask (QImage::Format_Grayscale8, 255 inside): the area within
    // `tolerance` of the colour at `point` and nothing else, whatever colours the image holds;
    // with `matchAll` also every other area of exactly the clicked colour. Null for a point
    // outside the image.
    static QImage regionMask(const QImage &image, const QPoint &point, int tolerance, bool matchAll,
                             OperationProgress *progress = nullptr);

    static QPolygon selectRegion(const QImage &image, const QPoint &point, int tolerance,
                                 bool matchAll, OperationProgress *progress = nullptr);
};
