#include "ImageLoader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {
// Atomic because loaders may be constructed on worker threads while another thread sets the
// limits.
std::atomic<int> sharedMaximumSide{ImageLoader::defaultMaximumSide};
std::atomic<qint64> sharedMaximumPixels{ImageLoader::defaultMaximumPixels};

// The decoders report damage they work around (a JPEG that ends early, bytes that make no sense)
// only as warnings in Qt's log. While one image is read, the warnings of the reading thread are
// collected; every message still goes on to the handler that was installed before.
constexpr int keptWarnings = 3;
std::atomic<QtMessageHandler> previousHandler{nullptr};
std::atomic<QThread *> collectingThread{nullptr};
QStringList *collected = nullptr;

void collectWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && QThread::currentThread() == collectingThread &&
        collected->size() < keptWarnings)
        collected->append(message);
    if (QtMessageHandler previous = previousHandler)
        previous(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

QImage readCollectingWarnings(QImageReader &reader, QStringList *messages)
{
    // Documents are read on the GUI thread only, one at a time.
    collected = messages;
    collectingThread = QThread::currentThread();
    QtMessageHandler previous = qInstallMessageHandler(collectWarning);
    previousHandler = previous;
    const QImage image = reader.read();
    qInstallMessageHandler(previous);
    collectingThread = nullptr;
    collected = nullptr;
    return image;
}

QImage paintable(const QImage &image)
{
    // Palette and one-bit images (GIF, PBM) cannot be painted on; give tools a true-colour image.
    const QImage::Format format = image.format();
    if (format != QImage::Format_Indexed8 && format != QImage::Format_Mono &&
        format != QImage::Format_MonoLSB)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}
} // namespace

void ImageLoader::setDefaultLimits(int maximumSide, qint64 maximumPixels)
{
    sharedMaximumSide = maximumSide;
    sharedMaximumPixels = maximumPixels;
}

int ImageLoader::defaultMaximumSideLimit()
{
    return sharedMaximumSide;
}

qint64 ImageLoader::defaultMaximumPixelsLimit()
{
    return sharedMaximumPixels;
}

ImageLoader::ImageLoader() : sideLimit(sharedMaximumSide), pixelLimit(sharedMaximumPixels) {}

void ImageLoader::setLimits(int maximumSide, qint64 maximumPixels)
{
    sideLimit = maximumSide;
    pixelLimit = maximumPixels;
}

ImageLoader::Status ImageLoader::load(const QString &path)
{
    loaded = QImage();
    declared = QSize();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return refuse(qt_error_string(ENOENT));
    if (info.isDir())
        return refuse(tr("It is a folder, not an image file."));
    // Only regular files: a pipe or a device would block the editor or never end.
    if (!info.isFile())
        return refuse(tr("It is not a regular file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    if (file.size() == 0)
        return refuse(tr("The file is empty."));
    file.close();
    // Named by its path, the reader tries the suffix's format first and falls back to the
    // contents, so a PNG saved under a .bmp name still opens.
    QImageReader reader(path);
    return read(reader);
}

ImageLoader::Status ImageLoader::loadData(const QByteArray &bytes, const QByteArray &format)
{
    loaded = QImage();
    declared = QSize();
    if (bytes.isEmpty())
        return refuse(tr("The file is empty."));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The same fallback as for a file: a guess the contents contradict is dropped.
    QByteArray guess = format;
    if (!guess.isEmpty()) {
        QImageReader probe(&buffer, guess);
        if (!probe.canRead())
            guess.clear();
        buffer.seek(0);
    }
    QImageReader reader(&buffer, guess);
    return read(reader);
}

ImageLoader::Status ImageLoader::read(QImageReader &reader)
{
    reader.setAutoTransform(true); // photos open upright
    declared = reader.size();
    if (declared.isValid() && exceedsLimits(declared))
        return refuse(tooLargeReason(declared));

    QStringList warnings;
    QImage image = readCollectingWarnings(reader, &warnings);
    if (image.isNull())
        return refuse(reader.errorString());
    // A format that does not declare its size is checked once it is decoded.
    if (exceedsLimits(image.size()))
        return refuse(tooLargeReason(image.size()));
    image = paintable(image);
    if (image.isNull())
        return refuse(tr("There is not enough memory for an image of this size."));

    loaded = image;
    if (warnings.isEmpty()) {
        why.clear();
        result = Opened;
    } else {
        why = warnings.join(QLatin1Char('\n'));
        result = OpenedDamaged;
    }
    return result;
}

ImageLoader::Status ImageLoader::refuse(const QString &reason)
{
    loaded = QImage();
    why = reason;
    result = Refused;
    return result;
}

bool ImageLoader::exceedsLimits(const QSize &size) const
{
    return size.width() > sideLimit || size.height() > sideLimit ||
           qint64(size.width()) * size.height() > pixelLimit;
}

QString ImageLoader::tooLargeReason(const QSize &size) const
{
    return tr("The image is %1 x %2 pixels; the largest image that opens has %3 pixels per side "
              "and %4 pixels in all.")
        .arg(size.width())
        .arg(size.height())
        .arg(sideLimit)
        .arg(pixelLimit);
}
