#include "ImageResize.h"

QImage ImageResize::resized(const QImage &image, const QSize &size)
{
    if (size.width() < 1 || size.height() < 1)
        return QImage();
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
