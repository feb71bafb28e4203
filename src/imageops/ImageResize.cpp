#include "ImageResize.h"

#include "OperationProgress.h"

QImage ImageResize::resized(const QImage &image, const QSize &size, OperationProgress *progress)
{
    if (progress) {
        progress->checkCancelled();
        progress->report(0, 0);
    }
    if (size.width() < 1 || size.height() < 1)
        return QImage();
    QImage result = image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (progress) {
        progress->checkCancelled();
        progress->report(1, 1);
    }
    return result;
}
