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
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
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

// A decoder program started and confined, waiting for its work on `work`.
struct Decoder
{
    pid_t pid = -1;
    int work = -1;
};

QVector<QByteArray> childEnvironment();

Decoder start(const QVector<QByteArray> &arguments)
{
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0)
        return Decoder();
    Descriptor mine(pair[0]);
    Descriptor theirs(highCopy(pair[1]));
    close(pair[1]);
    if (theirs.fd < 0)
        return Decoder();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Standard error stays the editor's: the decoders' complaints (and a sanitizer's) are seen.
    posix_spawn_file_actions_adddup2(&actions, theirs.fd, 3);
    // Whatever else the editor has open (documents, sockets) stays out of reach.
    posix_spawn_file_actions_addclosefrom_np(&actions, 4);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that a stop reaches anything it started too.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    QVector<char *> argumentPointers;
    QVector<QByteArray> argumentCopies = arguments;
    for (QByteArray &argument : argumentCopies)
        argumentPointers << argument.data();
    argumentPointers << nullptr;
    QVector<QByteArray> environment = childEnvironment();
    QVector<char *> environmentPointers;
    for (QByteArray &variable : environment)
        environmentPointers << variable.data();
    environmentPointers << nullptr;
    Decoder decoder;
    const int spawned = posix_spawn(&decoder.pid, argumentPointers.first(), &actions, &attributes,
                                    argumentPointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return Decoder();
    decoder.work = mine.fd;
    mine.fd = -1;
    return decoder;
}

void stop(Decoder &decoder)
{
    if (decoder.pid > 0) {
        kill(-decoder.pid, SIGKILL);
        // Qt's handler of SIGCHLD (there once a QProcess ran) interrupts a wait.
        while (waitpid(decoder.pid, nullptr, 0) < 0 && errno == EINTR)
            continue;
    }
    if (decoder.work >= 0)
        close(decoder.work);
    decoder = Decoder();
}

bool sendWork(const Decoder &decoder, const int descriptors[3], const QByteArray &hint)
{
    QByteArray payload = hint.left(63);
    if (payload.isEmpty())
        payload = "-";
    iovec part{payload.data(), size_t(payload.size())};
    alignas(cmsghdr) char control[CMSG_SPACE(3 * sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr *header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(3 * sizeof(int));
    std::memcpy(CMSG_DATA(header), descriptors, 3 * sizeof(int));
    // A decoder that died while it waited must not take the editor with it (SIGPIPE).
    return sendmsg(decoder.work, &message, MSG_NOSIGNAL) == payload.size();
}

// The one decoder kept waiting, with the arguments it was started with.
std::mutex waitingLock;
Decoder waiting;
QVector<QByteArray> waitingArguments;

Decoder takeWaiting(const QVector<QByteArray> &arguments)
{
    const std::lock_guard<std::mutex> guard(waitingLock);
    Decoder taken;
    if (waiting.pid > 0 && waitingArguments == arguments) {
        taken = waiting;
        waiting = Decoder();
    }
    return taken;
}

void keepWaiting(Decoder decoder, const QVector<QByteArray> &arguments)
{
    Decoder replaced;
    {
        const std::lock_guard<std::mutex> guard(waitingLock);
        replaced = waiting;
        waiting = decoder;
        waitingArguments = arguments;
    }
    stop(replaced);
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
#ifdef CANVARO_DECODER_BESIDE
        // Installed under another prefix than the build was made for: found from the editor.
        candidates << here + QStringLiteral("/../" CANVARO_DECODER_BESIDE);
#endif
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
    const bool ownProgram = request.program.isEmpty();
    const QByteArray path = QFile::encodeName(ownProgram ? program() : request.program);
    if (path.isEmpty())
        return fail(Unavailable);

    Descriptor file(highCopy(fd));
    Descriptor memory(memfd_create("canvaro-decoded", MFD_CLOEXEC));
    int ends[2];
    if (file.fd < 0 || memory.fd < 0 || pipe2(ends, O_CLOEXEC) != 0)
        return fail(Unavailable);
    Descriptor replies(ends[0]);
    Descriptor replyEnd(ends[1]);
    if (lseek(file.fd, 0, SEEK_SET) != 0)
        return fail(Unavailable);

    const QVector<QByteArray> arguments = {
        path, QByteArray::number(request.maximumSide), QByteArray::number(request.maximumPixels),
        QByteArray::number(addressSpaceLimit(request.maximumPixels)),
        QByteArray::number((request.timeoutMilliseconds + 999) / 1000)};
    const int work[3] = {file.fd, memory.fd, replyEnd.fd};
    // The waiting decoder, when it was started for the same program and limits; else a new one.
    Decoder decoder = ownProgram ? takeWaiting(arguments) : Decoder();
    if (decoder.pid > 0 && !sendWork(decoder, work, request.formatHint))
        stop(decoder);
    if (decoder.pid <= 0) {
        decoder = start(arguments);
        if (decoder.pid <= 0)
            return fail(Unavailable);
        // One that ends before it takes the work has crashed: its end tells below.
        sendWork(decoder, work, request.formatHint);
    }
    close(decoder.work);
    close(replyEnd.fd);
    replyEnd.fd = -1;
    const pid_t child = decoder.pid;
    // The next one starts while this one works, so that opening never waits for a start.
    if (ownProgram)
        keepWaiting(start(arguments), arguments);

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
    // An answer is the decoder's last word: it is not waited for to end on its own, and nothing
    // it may have started lives on either.
    kill(-child, SIGKILL);
    if (answered && !reaped) {
        // Its end is not needed for the answer: reaped aside, the image is handed on at once.
        std::thread([child] {
            int ended = 0;
            while (waitpid(child, &ended, 0) < 0 && errno == EINTR)
                continue;
        }).detach();
    } else if (!reaped) {
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
            continue;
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
