#include "SandboxedDecoder.h"

#include "DecoderReply.h"
#include "OperationProgress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// A descriptor closed when it goes out of scope.
struct Descriptor
{
    int fd = -1;
    explicit Descriptor(int value = -1) : fd(value) {}
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
};

struct Mapping
{
    void *address;
    size_t length;
};

void unmap(void *info)
{
    auto *mapping = static_cast<Mapping *>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

// Above the descriptors the child expects (3 to 5), so that moving them there never overwrites
// one with another.
int highCopy(int fd)
{
    return fcntl(fd, F_DUPFD_CLOEXEC, 10);
}

// The settings a sanitizer build and Qt's plugin search need; nothing else of the editor's
// environment reaches the decoder.
QVector<QByteArray> childEnvironment()
{
    QVector<QByteArray> kept;
    for (char **entry = environ; entry && *entry; ++entry) {
        const QByteArray variable(*entry);
        for (const char *name : {"ASAN_OPTIONS=", "UBSAN_OPTIONS=", "LSAN_OPTIONS=",
                                 "QT_PLUGIN_PATH=", "LD_LIBRARY_PATH="})
            if (variable.startsWith(name))
                kept << variable;
    }
    return kept;
}

QImage mappedImage(int memory, const DecoderReply &reply)
{
    struct stat info
    {
    };
    if (fstat(memory, &info) != 0 || info.st_size < reply.pixelBytes())
        return QImage();
    const size_t length = size_t(reply.pixelBytes());
    void *address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
    if (address == MAP_FAILED)
        return QImage();
    return QImage(static_cast<uchar *>(address), reply.width, reply.height, reply.bytesPerLine,
                  QImage::Format(reply.format), unmap, new Mapping{address, length});
}

} // namespace

qint64 SandboxedDecoder::addressSpaceLimit(qint64 maximumPixels)
{
    // Sixteen bytes a pixel: eight for a 16-bit decoder's image, four each for the converted copy
    // and the shared memory; the libraries and plugins take well under the fixed part.
    return (qint64(768) << 20) + maximumPixels * 16;
}

QString SandboxedDecoder::program()
{
    QStringList candidates;
    if (QCoreApplication::instance()) {
        const QString here = QCoreApplication::applicationDirPath();
        candidates << here + QStringLiteral("/canvaro-decoder")
                   << here + QStringLiteral("/../canvaro-decoder");
    }
#ifdef CANVARO_DECODER_BUILT
    candidates << QStringLiteral(CANVARO_DECODER_BUILT);
#endif
#ifdef CANVARO_DECODER_INSTALLED
    candidates << QStringLiteral(CANVARO_DECODER_INSTALLED);
#endif
    for (const QString &candidate : qAsConst(candidates)) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info.canonicalFilePath();
    }
    return QString();
}

ImageDecoder::Message SandboxedDecoder::failureMessage(Failure failure, int timeoutMilliseconds)
{
    switch (failure) {
    case TimedOut:
        return {QStringLiteral(QT_TRANSLATE_NOOP(
                    "ImageLoader", "Decoding the image took too long (more than %1 seconds).")),
                {QString::number((timeoutMilliseconds + 999) / 1000)}};
    case OutOfMemory:
        return {QStringLiteral(QT_TRANSLATE_NOOP(
                    "ImageLoader", "Decoding the image needs more memory than the limit allows.")),
                {}};
    case Unavailable:
        return {
            QStringLiteral(QT_TRANSLATE_NOOP(
                "ImageLoader", "The image decoder of this program is missing or cannot start.")),
            {}};
    case Crashed:
    case None:
        break;
    }
    return {QStringLiteral(QT_TRANSLATE_NOOP(
                "ImageLoader", "The image could not be decoded: its decoder failed.")),
            {}};
}

SandboxedDecoder::Outcome SandboxedDecoder::decode(int fd, const Request &request,
                                                   OperationProgress *progress)
{
    Outcome outcome;
    const auto fail = [&outcome, &request](Failure failure) {
        outcome.status = ImageDecoder::Refused;
        outcome.failure = failure;
        outcome.image = QImage();
        outcome.messages = {failureMessage(failure, request.timeoutMilliseconds)};
        return outcome;
    };
    const QByteArray path =
        QFile::encodeName(request.program.isEmpty() ? program() : request.program);
    if (path.isEmpty())
        return fail(Unavailable);

    Descriptor file(highCopy(fd));
    Descriptor memory(memfd_create("canvaro-decoded", MFD_CLOEXEC));
    int ends[2];
    if (file.fd < 0 || memory.fd < 0 || pipe2(ends, O_CLOEXEC) != 0)
        return fail(Unavailable);
    Descriptor replies(ends[0]);
    Descriptor replyEnd(highCopy(ends[1]));
    close(ends[1]);
    if (replyEnd.fd < 0 || lseek(file.fd, 0, SEEK_SET) != 0)
        return fail(Unavailable);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Standard error stays the editor's: the decoders' complaints (and a sanitizer's) are seen.
    posix_spawn_file_actions_adddup2(&actions, file.fd, 3);
    posix_spawn_file_actions_adddup2(&actions, memory.fd, 4);
    posix_spawn_file_actions_adddup2(&actions, replyEnd.fd, 5);
    // Whatever else the editor has open (documents, sockets) stays out of reach.
    posix_spawn_file_actions_addclosefrom_np(&actions, 6);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that a stop reaches anything it started too.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);

    const QByteArray side = QByteArray::number(request.maximumSide);
    const QByteArray pixels = QByteArray::number(request.maximumPixels);
    const QByteArray addressSpace = QByteArray::number(addressSpaceLimit(request.maximumPixels));
    const QByteArray seconds = QByteArray::number((request.timeoutMilliseconds + 999) / 1000);
    QByteArray hint = request.formatHint;
    if (hint.isEmpty())
        hint = "-";
    const char *arguments[] = {path.constData(),
                               side.constData(),
                               pixels.constData(),
                               addressSpace.constData(),
                               seconds.constData(),
                               hint.constData(),
                               nullptr};
    QVector<QByteArray> environment = childEnvironment();
    QVector<char *> environmentPointers;
    for (QByteArray &variable : environment)
        environmentPointers << variable.data();
    environmentPointers << nullptr;

    pid_t child = -1;
    const int spawned =
        posix_spawn(&child, path.constData(), &actions, &attributes,
                    const_cast<char *const *>(arguments), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(replyEnd.fd);
    replyEnd.fd = -1;
    if (spawned != 0)
        return fail(Unavailable);

    QElapsedTimer clock;
    clock.start();
    QByteArray received;
    DecoderReply reply;
    int status = 0;
    bool reaped = false;
    bool answered = false;
    bool malformed = false;
    bool timedOut = false;
    bool cancelled = false;
    while (!answered && !malformed) {
        if (progress && progress->isCancelled()) {
            cancelled = true;
            break;
        }
        if (clock.elapsed() > request.timeoutMilliseconds) {
            timedOut = true;
            break;
        }
        pollfd waiting{replies.fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, 25);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0) {
            // Ended without a word, though something it started may still hold the pipe.
            if (waitpid(child, &status, WNOHANG) == child) {
                reaped = true;
                break;
            }
            continue;
        }
        char chunk[4096];
        const ssize_t got = read(replies.fd, chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            break; // the decoder ended, with or without an answer
        received.append(chunk, int(got));
        if (received.size() > DecoderReply::maximumRecord * 4) {
            malformed = true;
            break;
        }
        char type = 0;
        QByteArray payload;
        while (!answered && DecoderReply::takeRecord(received, &type, &payload, &malformed)) {
            if (type == DecoderReply::progressRecord && payload.size() == 4 && progress) {
                const qint32 permille = qFromLittleEndian<qint32>(payload.constData());
                progress->report(qBound(0, permille, 1000), 1000);
            } else if (type == DecoderReply::resultRecord) {
                if (DecoderReply::parse(payload, &reply))
                    answered = true;
                else
                    malformed = true;
            }
        }
    }
    if (!answered)
        kill(-child, SIGKILL);
    // An answer is its last word: the decoder gets a moment to end on its own, then is stopped.
    QElapsedTimer ending;
    ending.start();
    while (!reaped && waitpid(child, &status, WNOHANG) == 0) {
        if (ending.elapsed() > 2000) {
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        usleep(2000);
    }

    if (cancelled) {
        outcome.status = ImageDecoder::Cancelled;
        outcome.messages = {ImageDecoder::cancelledMessage()};
        return outcome;
    }
    if (timedOut || (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU))
        return fail(TimedOut);
    if (!answered) {
        // The decoder's own report of memory running out.
        if (!malformed && WIFEXITED(status) && WEXITSTATUS(status) == 3)
            return fail(OutOfMemory);
        return fail(Crashed);
    }
    outcome.status = reply.status;
    outcome.messages = reply.messages;
    outcome.declared = QSize(reply.declaredWidth, reply.declaredHeight);
    outcome.frames = reply.frames;
    outcome.deep = reply.deep;
    if (reply.hasImage()) {
        if (reply.width > request.maximumSide || reply.height > request.maximumSide ||
            qint64(reply.width) * reply.height > request.maximumPixels)
            return fail(Crashed);
        outcome.image = mappedImage(memory.fd, reply);
        if (outcome.image.isNull())
            return fail(Crashed);
    }
    if (progress)
        progress->report(1, 1);
    return outcome;
}
