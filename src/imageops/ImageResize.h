#pragma once

#include <QImage>
#include <QSize>

class OperationProgress;

// Scaling to a size the user typed, exactly: no aspect-ratio correction and no smoothing.
class ImageResize
{
public:
    // `image` scaled to `size` by nearest-neighbour sampling; a null image when `size` has no
    // pixels, so that a caller never mistakes it for a result.
    //
    // With a `progress`: the scaling itself is Qt's single call (QImage::scaled, whose pixels the
    // result must keep), which cannot report or stop midway, so the progress is unknown (negative)
    // while it runs and 1 once done; a cancel before or during it ends the call with
    // OperationProgress::OperationCancelled instead of a result. Safe on any thread.
    static QImage resized(const QImage &image, const QSize &size,
                          OperationProgress *progress = nullptr);
};
