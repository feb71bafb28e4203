/*
 * Turns a path or a byte array into an open descriptor and hands it to the confined decoder, then
 * keeps the outcome for the getters. load() and loadData() both clear the previous outcome, obtain
 * a regular or in-memory file and meet in decodeOpenFile(), so the PostScript check and the limits
 * hold for both. Refusals decided here go through refuse(), which sets image, reason and status
 * together. The process-wide limits are atomics copied into a loader when it is made, so later
 * changes reach only later loaders.
 */
#include "ImageLoader.h"

#include "ImageDecoder.h"
#include "LocalPath.h"
#include "OperationProgress.h"
#include "SandboxedDecoder.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::atomic<int> sharedMaximumSide{ImageLoader::defaultMaximumSide};
std::atomic<qint64> sharedMaximumPixels{ImageLoader::defaultMaximumPixels};

// PostScript, and EPS with its binary preview header.
bool isPostScript(int fd)
{
    char magic[4] = {};
    // Reads at offset 0 without moving the descriptor's file position. A file shorter than four
    // bytes counts as no PostScript and is left to the decoder.
    if (pread(fd, magic, sizeof magic, 0) != qint64(sizeof magic))
        return false;
    // The casts matter where char is signed: there the byte 0xc5 would compare as -59 and never
    // match.
    return (magic[0] == '%' && magic[1] == '!') ||
           (quint8(magic[0]) == 0xc5 && quint8(magic[1]) == 0xd0 && quint8(magic[2]) == 0xd3 &&
            quint8(magic[3]) == 0xc6);
}

// Closes the descriptor on every return path. It must not be copied, since both copies would close
// the same descriptor.
struct OpenFile
{
    int fd = -1;
    ~OpenFile()
    {
        if (fd >= 0)
            close(fd);
    }
};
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

QString ImageLoader::sizeRefusal(const QSize &size)
{
    const int side = defaultMaximumSideLimit();
    const qint64 pixels = defaultMaximumPixelsLimit();
    // The product is taken in 64 bits, since 50000 x 50000 already overflows an int. With the
    // default limits 16384 x 16384 passes exactly, while 16385 x 1 fails on its side.
    if (size.width() <= side && size.height() <= side &&
        qint64(size.width()) * size.height() <= pixels)
        return QString();
    return tr("The image is %1 x %2 pixels; the largest image that opens has %3 pixels per side "
              "and %4 pixels in all.")
        .arg(size.width())
        .arg(size.height())
        .arg(side)
        .arg(pixels);
}

ImageLoader::ImageLoader() : sideLimit(sharedMaximumSide), pixelLimit(sharedMaximumPixels) {}

void ImageLoader::setLimits(int maximumSide, qint64 maximumPixels)
{
    sideLimit = maximumSide;
    pixelLimit = maximumPixels;
}

// Leaves the declared size, frame count and depth alone; the callers have reset or filled them
// before.
ImageLoader::Status ImageLoader::refuse(const QString &reason)
{
    loaded = QImage();
    why = reason;
    result = Refused;
    return result;
}

ImageLoader::Status ImageLoader::load(const QString &path, OperationProgress *progress)
{
    loaded = QImage();
    declared = QSize();
    frames = 1;
    deep = false;
    // A cancel that came before the start is answered without touching the file.
    if (progress && progress->isCancelled()) {
        why = ImageDecoder::text({ImageDecoder::cancelledMessage()});
        return result = Cancelled;
    }
    if (path.isEmpty())
        return refuse(qt_error_string(ENOENT));
    // Opened first and checked after, so that nothing can swap the file in between; without
    // blocking, so that opening a pipe returns at once.
    OpenFile file;
    // O_CLOEXEC keeps the descriptor from leaking into programs started by other threads, and
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    file.fd =
        open(LocalPath::encode(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file.fd < 0)
        return refuse(qt_error_string(errno));
    struct stat info
    {
    };
    if (fstat(file.fd, &info) != 0)
        return refuse(qt_error_string(errno));
    // Folders are tested before the general check, which would refuse them too but with the less
    // exact reason.
    if (S_ISDIR(info.st_mode))
        return refuse(ImageDecoder::text({ImageDecoder::folder()}));
    if (!S_ISREG(info.st_mode))
        return refuse(ImageDecoder::text({ImageDecoder::notRegularFile()}));
    if (info.st_size == 0)
        return refuse(ImageDecoder::text({ImageDecoder::emptyFile()}));
    return decodeOpenFile(file.fd, QFileInfo(path).suffix().toLatin1(), progress);
}

ImageLoader::Status ImageLoader::loadData(const QByteArray &bytes, const QByteArray &format,
                                          OperationProgress *progress)
{
    loaded = QImage();
    declared = QSize();
    frames = 1;
    deep = false;
    if (bytes.isEmpty())
        return refuse(ImageDecoder::text({ImageDecoder::emptyFile()}));
    // The decoder takes the bytes as a file of their own, in memory.
    OpenFile file;
    file.fd = memfd_create("canvaro-data", MFD_CLOEXEC);
    if (file.fd < 0)
        return refuse(qt_error_string(errno));
    // write() may take fewer bytes than asked, so the loop goes on from what was taken; a signal
    // that interrupts it is no failure.
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t chunk =
            write(file.fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (chunk < 0 && errno == EINTR)
            continue;
        if (chunk <= 0)
            return refuse(qt_error_string(errno));
        written += chunk;
    }
    return decodeOpenFile(file.fd, format, progress);
}

ImageLoader::Status ImageLoader::decodeOpenFile(int fd, const QByteArray &formatHint,
                                                OperationProgress *progress)
{
    if (isPostScript(fd))
        return refuse(tr("PostScript and EPS files are not opened: reading them would run an "
                         "interpreter on the file."));
    SandboxedDecoder::Request request;
    request.formatHint = formatHint;
    request.maximumSide = sideLimit;
    request.maximumPixels = pixelLimit;
    request.timeoutMilliseconds = timeout;
    const SandboxedDecoder::Outcome outcome = SandboxedDecoder::decode(fd, request, progress);
    loaded = outcome.image;
    why = ImageDecoder::text(outcome.messages);
    declared = outcome.declared;
    frames = outcome.frames;
    deep = outcome.deep;
    // The cast relies on the decoder's status values being numbered as Status is; a change to
    // either enum must be made in both.
    result = Status(outcome.status);
    return result;
}
