#pragma once

#include <QImage>

class OperationProgress;

// Mirrors and quarter turns: pixels moved, never changed, on every core, straight into a new
// image in QImage::Format_ARGB32 (the straight-alpha format the library's results have). The
// colours are those of converting the image to that format first. With a `progress`, rows done
// are reported and a cancel stops the work by throwing OperationProgress::OperationCancelled.
class PixelMover
{
public:
    static QImage mirrored(const QImage &image, bool horizontal, bool vertical,
                           OperationProgress *progress = nullptr);
    // A quarter turn clockwise, or counter-clockwise.
    static QImage quarterTurned(const QImage &image, bool clockwise,
                                OperationProgress *progress = nullptr);
};
