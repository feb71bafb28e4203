#include "ImageFile.h"

#include "JpegExif.h"
#include "OperationProgress.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <unistd.h>

namespace {
// QSaveFile words its refusals in its own terms ("Existing file ... is not writable"); the user
// is better served by the system's reason, found by asking the system the same question.
QString openFailureReason(const QString &path, const QString &fallback)
{
    const QFileInfo target(path);
    if (target.isDir())
        return qt_error_string(EISDIR);
    if (target.exists() && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return qt_error_string(errno);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return qt_error_string(ENOENT);
    if (::access(QFile::encodeName(folder.filePath()).constData(), W_OK | X_OK) != 0)
        return qt_error_string(errno);
    return fallback;
}

// The encoder's target: a buffer that refuses every write once the operation is cancelled, which
// makes the PNG and JPEG encoders give up at once instead of finishing the image. (Qt's PNG writer
// then loses a row's worth of memory to libpng's jump out of the failed write: a few kilobytes
// per cancelled save, against seconds of encoding saved.)
class CancellableBuffer : public QBuffer
{
public:
    CancellableBuffer(QByteArray *bytes, const OperationProgress *progress)
        : QBuffer(bytes), progress(progress)
    {
    }

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        if (progress && progress->isCancelled()) {
            setErrorString(ImageFile::cancelledReason());
            return -1;
        }
        return QBuffer::writeData(data, length);
    }

private:
    const OperationProgress *const progress;
};

std::atomic<int> sharedJpegQuality{ImageFile::defaultJpegQuality};

bool isJpeg(const QByteArray &format)
{
    return format == "jpg" || format == "jpeg";
}

// Disk writes go in chunks of this many bytes, so a cancel takes effect between two of them.
constexpr qint64 writeChunk = qint64(1) << 20;
} // namespace

void ImageFile::setJpegQuality(int quality)
{
    sharedJpegQuality = qBound(1, quality, 100);
}

int ImageFile::jpegQuality()
{
    return sharedJpegQuality;
}

QString ImageFile::cancelledReason()
{
    return QStringLiteral("Cancelled");
}

bool ImageFile::write(const QImage &image, const QString &path, QString *errorString,
                      OperationProgress *progress, const QByteArray &exif)
{
    auto fail = [errorString](const QString &reason) {
        if (errorString)
            *errorString = reason;
        return false;
    };
    auto cancelled = [progress] { return progress && progress->isCancelled(); };
    if (cancelled())
        return fail(cancelledReason());
    if (progress)
        progress->report(0, 0); // encoding: the amount is unknown
    if (path.isEmpty())
        return fail(QStringLiteral("No file name"));

    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        return fail(QStringLiteral("Unsupported image format"));

    // Encoded in memory first: the writers do not all notice a short write, and a full disk
    // would otherwise leave a truncated image to be committed.
    QByteArray encoded;
    {
        CancellableBuffer buffer(&encoded, progress);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (isJpeg(format))
            writer.setQuality(jpegQuality());
        const bool encodedWhole = writer.write(image);
        // Some encoders ignore a failed write and go on; the cancel is the reason either way.
        if (cancelled())
            return fail(cancelledReason());
        if (!encodedWhole)
            return fail(writer.errorString());
    }
    if (isJpeg(format) && !exif.isEmpty())
        encoded = JpegExif::inserted(encoded, exif);
    if (progress)
        progress->report(0, encoded.size());

    QSaveFile file(path);
    // Unbuffered: QSaveFile commits even when flushing its buffer failed, which on a full disk
    // replaced a small file's original by an empty one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(openFailureReason(path, file.errorString()));
    // A write may take only part of the data without an error; the next attempt gives the reason.
    // Unlike a failed write, cancelWriting() leaves the target alone and removes the temporary
    // file when `file` goes.
    qint64 written = 0;
    while (written < encoded.size()) {
        if (cancelled()) {
            file.cancelWriting();
            return fail(cancelledReason());
        }
        const qint64 length =
            progress ? qMin(writeChunk, encoded.size() - written) : encoded.size() - written;
        const qint64 step = file.write(encoded.constData() + written, length);
        if (step <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return fail(reason);
        }
        written += step;
        if (progress)
            progress->report(written, encoded.size());
    }
    // QSaveFile ignores a failed sync; some file systems report a full disk only there.
    if (::fdatasync(file.handle()) != 0 && errno != EINVAL) {
        const QString reason = qt_error_string(errno);
        file.cancelWriting();
        return fail(reason);
    }
    // The last moment a cancel can still leave the target as it was.
    if (cancelled()) {
        file.cancelWriting();
        return fail(cancelledReason());
    }
    if (!file.commit())
        return fail(file.errorString());
    if (progress)
        progress->report(1, 1);
    return true;
}
