#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

class CommandContext;

// The paint bucket's fill of the active document, as one history step: the 4-connected area of the
// colours within a tolerance of the clicked one, painted with an opaque colour, inside the
// selection only when there is one.
class BucketFill
{
public:
    // Fills from `point` with `color`, `tolerance` in 8-bit levels of colour distance; progress
    // and errors under `title`. RGB32, ARGB32 and ARGB32_Premultiplied documents are filled in
    // place and keep their format, and the step holds the filled rows' rectangle (no step when no
    // pixel changed); others become ARGB32 as FloodFill::fill() makes them.
    static void fill(const CommandContext &context, const QString &title, const QPoint &point,
                     const QColor &color, int tolerance);
};
