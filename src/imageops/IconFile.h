#pragma once

#include <QByteArray>
#include <QImage>
#include <QVector>

// Windows icon files (.ico) of several sizes made from one image. Every size holds the image
// scaled smoothly to fit, centred on a transparent square, as a 32-bit picture with alpha, which
// every reader of the format knows. Uses no GUI objects.
class IconFile
{
public:
    static const QVector<int> &standardSizes();
    // The square picture of `size` pixels for `image`.
    static QImage iconImage(const QImage &image, int size);
    // The whole file for `sizes` (each 1 to 256), in the order given; empty for no sizes or a
    // null image.
    static QByteArray encode(const QImage &image, const QVector<int> &sizes);
};
