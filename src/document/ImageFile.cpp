#include "ImageFile.h"

#include "FileMetadata.h"
#include "JpegExif.h"
#include "LargeImage.h"
#include "MagickEncoder.h"
#include "OperationProgress.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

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
std::atomic<int> sharedPngCompression{ImageFile::defaultPngCompression};

// Qt's PNG writer takes a quality of 0 to 100 and makes the zlib level (100 - quality) * 9 / 91.
int pngQualityForLevel(int level)
{
    return 100 - (level * 91 + 8) / 9;
}

bool isJpeg(const QByteArray &format)
{
    return format == "jpg" || format == "jpeg";
}

// The qualities of the other formats and TIFF's compression, set by the GUI thread while a
// worker may be writing.
struct FormatOptions
{
    QMutex lock;
    QHash<QByteArray, int> qualities;
    QByteArray tiffCompression = ImageFile::defaultTiffCompression;
};

FormatOptions &formatOptions()
{
    static FormatOptions options;
    return options;
}

QByteArray qualityFormat(const QByteArray &format)
{
    return format == "heic" ? QByteArray("heif") : format;
}

// A palette holds at most this many colours.
constexpr int paletteColours = 256;

// The image as a palette image when it has no more colours than a palette holds, so that PNG
// and GIF files of an image reduced to few colours are palette files; null otherwise.
QImage asPaletteImage(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    QVector<QRgb> colours;
    std::unordered_map<QRgb, int> index;
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (index.count(line[x]))
                continue;
            if (colours.size() == paletteColours)
                return QImage();
            index.emplace(line[x], colours.size());
            colours.append(line[x]);
        }
    }
    QImage palette(pixels.size(), QImage::Format_Indexed8);
    if (palette.isNull())
        return palette;
    palette.setColorTable(colours);
    palette.setDotsPerMeterX(image.dotsPerMeterX());
    palette.setDotsPerMeterY(image.dotsPerMeterY());
    for (const QString &key : image.textKeys())
        palette.setText(key, image.text(key));
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        uchar *target = palette.scanLine(y);
        for (int x = 0; x < pixels.width(); ++x)
            target[x] = uchar(index[line[x]]);
    }
    return palette;
}

// Encodes `image` in `format` into `buffer` with `options`; the writer's reason for a failure in
// `errorString`.
bool encode(const QImage &image, const QByteArray &format, const ImageFile::Options &options,
            QBuffer *buffer, QString *errorString)
{
    const QByteArray tiffCompression = options.tiffCompression;
    const int quality = options.qualities.value(qualityFormat(format), -1);
    // Deep colour stays deep: a palette holds 8 bits per channel.
    const bool palette = (format == "png" || format == "gif") && image.depth() <= 32 &&
                         image.format() != QImage::Format_Grayscale16;
    const QImage paletteImage = palette ? asPaletteImage(image) : QImage();
    QImage written = paletteImage.isNull() ? image : paletteImage;
    // Qt's own writers take premultiplied pixels; some plugins' (TGA) drop the alpha of them.
    static const QByteArray premultipliedWriters[] = {"png", "jpg", "jpeg", "tif", "tiff", "bmp"};
    if (written.format() == QImage::Format_ARGB32_Premultiplied &&
        std::find(std::begin(premultipliedWriters), std::end(premultipliedWriters), format) ==
            std::end(premultipliedWriters))
        written = written.convertToFormat(QImage::Format_ARGB32);
    if (format == "gif" ||
        ((format == "tif" || format == "tiff") && tiffCompression == "deflate")) {
        const QByteArray bytes = MagickEncoder::encode(
            written, format == "gif" ? MagickEncoder::Gif : MagickEncoder::DeflateTiff,
            errorString);
        return !bytes.isEmpty() && buffer->write(bytes) == bytes.size();
    }
    QImageWriter writer(buffer, format);
    if (isJpeg(format)) {
        writer.setQuality(qBound(1, options.jpegQuality, 100));
    } else if (format == "png") {
        writer.setQuality(pngQualityForLevel(qBound(0, options.pngCompression, 9)));
        // An opaque image is written without an alpha channel: a quarter less to compress.
        if (written.depth() == 32 && written.hasAlphaChannel() && LargeImage::isOpaque(written))
            written = written.convertToFormat(QImage::Format_RGB32);
    } else if (format == "tif" || format == "tiff") {
        writer.setCompression(tiffCompression == "none" ? 0 : 1);
    } else if (quality > 0) {
        writer.setQuality(quality);
    }
    if (writer.write(written))
        return true;
    if (errorString)
        *errorString = writer.errorString();
    return false;
}

// Disk writes go in chunks of this many bytes, so a cancel takes effect between two of them.
constexpr qint64 writeChunk = qint64(1) << 20;

enum WriteResult
{
    Written,
    Failed,
    Cancelled
};

// Writes `bytes` to `device` chunk by chunk; the progress counts `done` + the bytes written so far
// of `total`. On failure `reason` receives the device's error.
WriteResult writeChunks(QIODevice &device, const QByteArray &bytes, OperationProgress *progress,
                        qint64 done, qint64 total, QString *reason)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        if (progress && progress->isCancelled())
            return Cancelled;
        const qint64 length =
            progress ? qMin(writeChunk, bytes.size() - written) : bytes.size() - written;
        const qint64 step = device.write(bytes.constData() + written, length);
        if (step <= 0) {
            *reason = device.errorString();
            return Failed;
        }
        written += step;
        if (progress)
            progress->report(done + written, total);
    }
    return Written;
}

// Replacing a file by a new one breaks its hard links (the other names keep the old bytes) and
// gives it the saving user as owner; such a file is written over where it lies instead.
bool keepsIdentityOnlyInPlace(const struct stat &original)
{
    return original.st_nlink > 1 || !FileMetadata::mayGiveOwnership(original);
}

// Writes `bytes` over the open file `fd` from its start and cuts it to their length; returns an
// error number. `written` hears of each chunk.
int overwrite(int fd, const QByteArray &bytes, const std::function<void(qint64)> &written)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 length = qMin(writeChunk, bytes.size() - done);
        const ssize_t step = ::pwrite(fd, bytes.constData() + done, size_t(length), off_t(done));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return step < 0 ? errno : EIO;
        done += step;
        if (written)
            written(done);
    }
    if (::ftruncate(fd, off_t(bytes.size())) != 0)
        return errno;
    if (::fsync(fd) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

// The bytes of the open file `fd`, or false when they cannot be read.
bool readWhole(int fd, QByteArray *bytes)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || info.st_size < 0 ||
        info.st_size > std::numeric_limits<int>::max())
        return false;
    bytes->resize(int(info.st_size));
    qint64 done = 0;
    while (done < bytes->size()) {
        const ssize_t step =
            ::pread(fd, bytes->data() + done, size_t(bytes->size() - done), off_t(done));
        if (step < 0 && errno == EINTR)
            continue;
        if (step < 0)
            return false;
        if (step == 0) {
            bytes->resize(int(done)); // shrank meanwhile
            break;
        }
        done += step;
    }
    return true;
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    const int fd;
};

// Writes the file where it lies, as careful editors do for a file that must stay the same file:
// the complete new file goes to a temporary file beside it first, so that a full disk or a cancel
// stops with the original untouched; only then are its bytes copied over the original. A failure
// during the copy puts the old bytes back where it can. The progress counts both writes.
bool writeInPlace(const QString &path, const QByteArray &encoded, OperationProgress *progress,
                  QString *errorString)
{
    auto fail = [errorString](const QString &reason) {
        if (errorString)
            *errorString = reason;
        return false;
    };
    const QByteArray name = QFile::encodeName(path);
    bool readable = true;
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        readable = false;
        fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    }
    if (fd < 0)
        return fail(qt_error_string(errno));
    const FileDescriptor original(fd);

    const QFileInfo target(QFileInfo(path).canonicalFilePath());
    QTemporaryFile copy(target.absolutePath() + QLatin1Char('/') + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return fail(openFailureReason(target.filePath(), copy.errorString()));
    const qint64 total = 2 * qint64(encoded.size());
    QString reason;
    switch (writeChunks(copy, encoded, progress, 0, total, &reason)) {
    case Written:
        break;
    case Cancelled:
        return fail(ImageFile::cancelledReason());
    case Failed:
        return fail(reason);
    }
    if (!copy.flush())
        return fail(copy.errorString());
    if (::fdatasync(copy.handle()) != 0 && errno != EINVAL)
        return fail(qt_error_string(errno));
    // Room for the new bytes, claimed before the first old one goes: where the file system can
    // promise it, the copy below cannot run out of space half-way.
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(encoded.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT))
        return fail(qt_error_string(errno));
    // The last moment a cancel can still leave the target as it was.
    if (progress && progress->isCancelled())
        return fail(ImageFile::cancelledReason());

    QByteArray old;
    const bool restorable = readable && readWhole(fd, &old);
    const int error = overwrite(fd, encoded, [progress, &encoded](qint64 written) {
        if (progress)
            progress->report(encoded.size() + written, 2 * qint64(encoded.size()));
    });
    if (error) {
        if (restorable)
            overwrite(fd, old, nullptr);
        return fail(qt_error_string(error));
    }
    return true;
}

// Writes a new file that replaces the target (given as `original` when it exists) in one step
// once it is complete and flushed, carrying over what the target was besides its bytes.
bool writeReplacing(const QString &path, const struct stat *original, const QByteArray &encoded,
                    OperationProgress *progress, QString *errorString)
{
    auto fail = [errorString](const QString &reason) {
        if (errorString)
            *errorString = reason;
        return false;
    };
    QSaveFile file(path);
    // Unbuffered: QSaveFile commits even when flushing its buffer failed, which on a full disk
    // replaced a small file's original by an empty one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(openFailureReason(path, file.errorString()));
    // Before the bytes: the image must not be readable meanwhile by those the original kept out.
    if (original) {
        if (const int error =
                FileMetadata::copy(QFile::encodeName(path), *original, file.handle())) {
            file.cancelWriting();
            return fail(qt_error_string(error));
        }
    }
    // A write may take only part of the data without an error; the next attempt gives the reason.
    // Unlike a failed write, cancelWriting() leaves the target alone and removes the temporary
    // file when `file` goes.
    QString reason;
    switch (writeChunks(file, encoded, progress, 0, encoded.size(), &reason)) {
    case Written:
        break;
    case Cancelled:
        file.cancelWriting();
        return fail(ImageFile::cancelledReason());
    case Failed:
        file.cancelWriting();
        return fail(reason);
    }
    // QSaveFile ignores a failed sync; some file systems report a full disk only there.
    if (::fdatasync(file.handle()) != 0 && errno != EINVAL) {
        const int error = errno;
        file.cancelWriting();
        return fail(qt_error_string(error));
    }
    // The last moment a cancel can still leave the target as it was.
    if (progress && progress->isCancelled()) {
        file.cancelWriting();
        return fail(ImageFile::cancelledReason());
    }
    return file.commit() || fail(file.errorString());
}
} // namespace

void ImageFile::setJpegQuality(int quality)
{
    sharedJpegQuality = qBound(1, quality, 100);
}

int ImageFile::jpegQuality()
{
    return sharedJpegQuality;
}

void ImageFile::setQuality(const QByteArray &format, int quality)
{
    if (isJpeg(format)) {
        setJpegQuality(quality);
        return;
    }
    FormatOptions &options = formatOptions();
    const QMutexLocker guard(&options.lock);
    options.qualities[qualityFormat(format)] = qBound(1, quality, 100);
}

int ImageFile::quality(const QByteArray &format)
{
    if (isJpeg(format))
        return jpegQuality();
    FormatOptions &options = formatOptions();
    const QMutexLocker guard(&options.lock);
    return options.qualities.value(qualityFormat(format), defaultQuality);
}

void ImageFile::setPngCompression(int level)
{
    sharedPngCompression = qBound(0, level, 9);
}

int ImageFile::pngCompression()
{
    return sharedPngCompression;
}

void ImageFile::setTiffCompression(const QByteArray &method)
{
    FormatOptions &options = formatOptions();
    const QMutexLocker guard(&options.lock);
    options.tiffCompression = method;
}

QByteArray ImageFile::tiffCompression()
{
    FormatOptions &options = formatOptions();
    const QMutexLocker guard(&options.lock);
    return options.tiffCompression;
}

QStringList ImageFile::writableFormats()
{
    // The plugins are found once per process.
    static const QStringList names = [] {
        QStringList all{QStringLiteral("gif")}; // through GraphicsMagick
        for (const QByteArray &format : QImageWriter::supportedImageFormats()) {
            const QString name = QString::fromLatin1(format).toLower();
            // The PostScript writers run an interpreter.
            if (!name.startsWith(QLatin1String("eps")) && name != QLatin1String("ps") &&
                !all.contains(name))
                all << name;
        }
        all.sort();
        return all;
    }();
    return names;
}

bool ImageFile::canWrite(const QString &path)
{
    const QString format = QFileInfo(path).suffix().toLower();
    return !format.isEmpty() && writableFormats().contains(format);
}

bool ImageFile::keepsDeepColour(const QImage &image, const QString &path)
{
    const auto deep = [](const QImage &sample) {
        return sample.depth() > 32 || sample.format() == QImage::Format_Grayscale16;
    };
    if (image.isNull() || !deep(image))
        return false;
    // The writers do not tell what they store: one pixel, written and read back, shows it.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (format.isEmpty() || !QImageWriter(&buffer, format).write(image.copy(0, 0, 1, 1)))
        return false;
    return deep(QImage::fromData(encoded, format.constData()));
}

QString ImageFile::cancelledReason()
{
    return QStringLiteral("Cancelled");
}

ImageFile::Options ImageFile::Options::current()
{
    Options current;
    current.jpegQuality = ImageFile::jpegQuality();
    current.pngCompression = ImageFile::pngCompression();
    FormatOptions &options = formatOptions();
    const QMutexLocker guard(&options.lock);
    current.tiffCompression = options.tiffCompression;
    current.qualities = options.qualities;
    return current;
}

bool ImageFile::write(const QImage &image, const QString &path, QString *errorString,
                      OperationProgress *progress, const QByteArray &exif)
{
    return write(image, path, Options::current(), errorString, progress, exif);
}

bool ImageFile::write(const QImage &image, const QString &path, const Options &options,
                      QString *errorString, OperationProgress *progress, const QByteArray &exif)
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
    if (!canWrite(path))
        return fail(QStringLiteral("Unsupported image format"));

    // Encoded in memory first: the writers do not all notice a short write, and a full disk
    // would otherwise leave a truncated image to be committed.
    QByteArray encoded;
    {
        CancellableBuffer buffer(&encoded, progress);
        buffer.open(QIODevice::WriteOnly);
        QString reason;
        const bool encodedWhole = encode(image, format, options, &buffer, &reason);
        // Some encoders ignore a failed write and go on; the cancel is the reason either way.
        if (cancelled())
            return fail(cancelledReason());
        if (!encodedWhole)
            return fail(reason);
    }
    if (isJpeg(format) && !exif.isEmpty())
        encoded = JpegExif::inserted(encoded, exif);
    return writeEncoded(encoded, path, errorString, progress);
}

bool ImageFile::writeEncoded(const QByteArray &encoded, const QString &path, QString *errorString,
                             OperationProgress *progress)
{
    if (progress && progress->isCancelled()) {
        if (errorString)
            *errorString = cancelledReason();
        return false;
    }
    if (progress)
        progress->report(0, encoded.size());

    // What the file is besides its bytes (owner, permissions, extended attributes, other names)
    // belongs to the user, not to this program.
    struct stat original;
    const bool exists =
        ::stat(QFile::encodeName(path).constData(), &original) == 0 && S_ISREG(original.st_mode);
    const bool written =
        exists && keepsIdentityOnlyInPlace(original)
            ? writeInPlace(path, encoded, progress, errorString)
            : writeReplacing(path, exists ? &original : nullptr, encoded, progress, errorString);
    if (written && progress)
        progress->report(1, 1);
    return written;
}
