#pragma once

#include <QImage>

// New images for results that are written once in full. A large one asks the kernel for huge
// pages: faulting fresh memory in 4 kB at a time costs more than writing the pixels.
class LargeImage
{
public:
    static QImage allocate(int width, int height, QImage::Format format);
    static QImage allocate(const QSize &size, QImage::Format format)
    {
        return allocate(size.width(), size.height(), format);
    }
    // Asks for huge pages on the whole pages of a fresh, not yet written buffer, when it is large.
    static void adviseHugePages(void *data, qsizetype bytes);
    // Whether every pixel of a 32-bit image is opaque (always for Format_RGB32).
    static bool isOpaque(const QImage &image);
};
