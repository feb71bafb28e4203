#include "ImageFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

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
} // namespace

bool ImageFile::write(const QImage &image, const QString &path, QString *errorString)
{
    auto fail = [errorString](const QString &reason) {
        if (errorString)
            *errorString = reason;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("No file name"));

    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        return fail(QStringLiteral("Unsupported image format"));

    // Encoded in memory first: the writers do not all notice a short write, and a full disk
    // would otherwise leave a truncated image to be committed.
    QByteArray encoded;
    {
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (!writer.write(image))
            return fail(writer.errorString());
    }

    QSaveFile file(path);
    // Unbuffered: QSaveFile commits even when flushing its buffer failed, which on a full disk
    // replaced a small file's original by an empty one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(openFailureReason(path, file.errorString()));
    // A write may take only part of the data without an error; the next attempt gives the reason.
    qint64 written = 0;
    while (written < encoded.size()) {
        const qint64 step = file.write(encoded.constData() + written, encoded.size() - written);
        if (step <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return fail(reason);
        }
        written += step;
    }
    // QSaveFile ignores a failed sync; some file systems report a full disk only there.
    if (::fdatasync(file.handle()) != 0 && errno != EINVAL) {
        const QString reason = qt_error_string(errno);
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
