#pragma once

#include <QImage>

class OperationProgress;

// Turns the pixels around the image's centre, the more the nearer they lie to it: no turn at the
// edge of the ellipse that fills the image, `degrees` at its centre. Pixels are sampled between
// their neighbours (bilinear, in straight colour); outside the ellipse they stay. Runs on every
// core; with `progress` it reports the rows done and, once cancelled, throws
// OperationProgress::OperationCancelled. The result is Format_ARGB32.
class Swirl
{
public:
    static QImage apply(const QImage &image, double degrees, OperationProgress *progress = nullptr);
};
