#pragma once

#include <QImage>
#include <QSize>

// Scaling to a size the user typed, exactly: no aspect-ratio correction and no smoothing.
class ImageResize
{
public:
    // `image` scaled to `size` by nearest-neighbour sampling; a null image when `size` has no
    // pixels, so that a caller never mistakes it for a result.
    static QImage resized(const QImage &image, const QSize &size);
};
