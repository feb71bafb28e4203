#pragma once

#include <QImage>
#include <QSize>

class OperationProgress;

// Scaling to a size the user typed, exactly: no aspect-ratio correction.
class ImageResize
{
public:
    enum Resampling
    {
        // Each new pixel is the nearest old one: hard edges, as pixel art wants them.
        NearestNeighbour,
        Bilinear,
        // A Lanczos window of three lobes: sharp photos both ways, without the jagged edges of
        // nearest neighbour or the softness of bilinear.
        Lanczos
    };

    // The sides up to which nearest neighbour is the default, where pixel art lives.
    static constexpr int pixelArtSide = 256;
    static Resampling defaultResampling(const QSize &size);

    // `image` scaled to `size`; a null image when `size` has no pixels, or when memory runs out,
    // so that a caller never mistakes it for a result. Lanczos works in the document format
    // (premultiplied alpha), so a transparent pixel lends no colour to its neighbours.
    //
    // With a `progress`: Lanczos reports its rows and stops within a row of a cancel; the other
    // two are Qt's single call (QImage::scaled), which cannot report or stop midway, so their
    // progress is unknown (negative) while it runs. A cancel ends the call with
    // OperationProgress::OperationCancelled instead of a result. Safe on any thread.
    static QImage resized(const QImage &image, const QSize &size,
                          OperationProgress *progress = nullptr,
                          Resampling resampling = NearestNeighbour);
};
