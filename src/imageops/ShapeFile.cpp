#include "ShapeFile.h"

#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

bool ShapeFile::save(const SelectionMask &selection, const QString &path, QString *reason)
{
    QImageWriter writer(path, "png");
    if (writer.write(selection.mask()))
        return true;
    *reason = tr("The shape cannot be saved to %1: %2").arg(path, writer.errorString());
    return false;
}

SelectionMask ShapeFile::load(const QString &path, const QSize &size, QString *reason)
{
    QImageReader reader(path);
    // A shape file that claims an absurd size is refused before anything is decoded.
    const QSize claimed = reader.size();
    const bool absurd = qint64(claimed.width()) * claimed.height() > qint64(1) << 28;
    QImage image;
    if (absurd || !reader.read(&image) || image.isNull()) {
        *reason = tr("The shape cannot be loaded from %1: %2").arg(path, reader.errorString());
        return SelectionMask();
    }
    // A shape with transparency selects where it is opaque and light.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_ARGB32_Premultiplied);
        flat.fill(Qt::black);
        QPainter(&flat).drawImage(0, 0, image);
        image = flat;
    }
    return SelectionMask(image.convertToFormat(QImage::Format_Grayscale8)).scaled(size);
}
