#pragma once

#include <QColor>
#include <QImage>

// Making parts of an image transparent. Each returns the new image in the document format
// (ARGB32, premultiplied), or a null image when it could not allocate one. Pure and safe on any
// thread.
class ImageTransparency
{
public:
    // Every pixel whose colour is within `tolerance` (0 to 255, per channel) of `colour` becomes
    // fully transparent; at 0 only that very colour does.
    static QImage colourMadeTransparent(const QImage &image, const QColor &colour, int tolerance);
    // The background becomes transparent: the colour of the top-left corner, where it touches the
    // border and in every region of it connected to the border, within `tolerance`. The same
    // colour enclosed by other colours stays.
    static QImage backgroundMadeTransparent(const QImage &image, int tolerance = 8);
    // The grey levels of `mask`, scaled to the image's size, become its alpha: white opaque,
    // black transparent. The colours stay.
    static QImage withMask(const QImage &image, const QImage &mask);
    // Whether any pixel is less than opaque.
    static bool hasTransparency(const QImage &image);
    // `image` over `background`, opaque.
    static QImage flattened(const QImage &image, const QColor &background);
};
