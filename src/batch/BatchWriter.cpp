#include "BatchWriter.h"

#include "BatchRecipe.h"
#include "OperationProgress.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace {
bool keepsAlpha(const QByteArray &format)
{
    return format != "jpg" && format != "jpeg" && format != "bmp" && format != "ppm" &&
           format != "pgm" && format != "pbm";
}

bool opaque(const QImage &image)
{
    if (image.format() != QImage::Format_ARGB32)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// Formats without transparency get the image over white, as it looks in the editor's print and
// paper, instead of the black that dropped alpha leaves.
QImage flattened(QImage image)
{
    if (!image.hasAlphaChannel())
        return image;
    // The library's results are opaque in a format with alpha; taken as they are, they cost no
    // copy (a batch on every core holds many images at once).
    if (opaque(image)) {
        image.reinterpretAsFormat(QImage::Format_RGB32);
        return image;
    }
    QImage white(image.size(), QImage::Format_RGB32);
    white.setDotsPerMeterX(image.dotsPerMeterX());
    white.setDotsPerMeterY(image.dotsPerMeterY());
    white.fill(Qt::white);
    QPainter painter(&white);
    painter.drawImage(0, 0, image);
    return white;
}
} // namespace

bool BatchWriter::canWrite(const QString &suffix)
{
    return QImageWriter::supportedImageFormats().contains(suffix.toLower().toLatin1());
}

bool BatchWriter::write(QImage image, const QString &path, const BatchRecipe &recipe,
                        OperationProgress &progress, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!canWrite(QString::fromLatin1(format)))
        return fail(tr("This machine cannot write %1 files.").arg(QString::fromLatin1(format)));
    progress.checkCancelled();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (format == "png") {
        writer.setCompression(recipe.pngCompression);
    } else if (format == "tif" || format == "tiff") {
        // Qt's TIFF writer knows no deflate; LZW is its nearest.
        writer.setCompression(recipe.tiffCompression == QLatin1String("none") ? 0 : 1);
    } else {
        writer.setQuality(recipe.quality);
    }
    if (!keepsAlpha(format))
        image = flattened(std::move(image));
    if (!writer.write(image))
        return fail(writer.errorString());
    progress.checkCancelled();

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const qint64 chunk = qint64(1) << 20;
    for (qint64 at = 0; at < bytes.size(); at += chunk) {
        // A cancel between two chunks leaves the target as it was: the temporary file goes.
        if (progress.isCancelled()) {
            file.cancelWriting();
            file.commit();
            throw OperationProgress::OperationCancelled();
        }
        if (file.write(bytes.constData() + at, qMin(chunk, bytes.size() - at)) < 0)
            return fail(file.errorString());
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
