#include "SandboxedDecoder.h"

#include "DecoderReply.h"
#include "OperationProgress.h"
#include "Sandbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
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

// A decoder program started and confined, waiting for its work on `work`; what it writes to its
// standard error arrives on `errors`.
struct Decoder
{
    pid_t pid = -1;
    int work = -1;
    int errors = -1;
};

QVector<QByteArray> childEnvironment();

Decoder spawn(const QVector<QByteArray> &arguments)
{
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0)
        return Decoder();
    Descriptor mine(pair[0]);
    Descriptor theirs(highCopy(pair[1]));
    close(pair[1]);
    int errorEnds[2];
    if (theirs.fd < 0 || pipe2(errorEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return Decoder();
    Descriptor errors(errorEnds[0]);
    Descriptor errorsTheirs(highCopy(errorEnds[1]));
    close(errorEnds[1]);
    if (errorsTheirs.fd < 0)
        return Decoder();
    // The decoder's end of the pipe blocks: a flood waits for the editor instead of being lost.
    fcntl(errorsTheirs.fd, F_SETFL, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Never the editor's terminal: the decoders' complaints (and a sanitizer's) come through the
    // editor, as plain text.
    posix_spawn_file_actions_adddup2(&actions, errorsTheirs.fd, 2);
    posix_spawn_file_actions_adddup2(&actions, theirs.fd, 3);
    // Whatever else the editor has open (documents, sockets) stays out of reach.
    posix_spawn_file_actions_addclosefrom_np(&actions, 4);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own, without a controlling terminal; its group is its pid, so that a stop
    // reaches anything in it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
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
    decoder.errors = errors.fd;
    errors.fd = -1;
    return decoder;
}

// A decoder dies with the thread that started it (its death signal), and the threads that ask for
// one come and go (a pool's workers): one thread that lasts as long as the editor starts them all.
struct StartRequest
{
    const QVector<QByteArray> *arguments;
    Decoder started;
    bool done = false;
};
// Never destroyed: the thread waits on it until the process ends, and a condition destroyed at
// exit would wait for its waiter for ever.
struct Starter
{
    std::mutex lock;
    std::condition_variable changed;
    std::deque<StartRequest *> requests;
};
Starter &starter()
{
    static Starter *const only = [] {
        auto *made = new Starter;
        std::thread([made] {
            std::unique_lock<std::mutex> guard(made->lock);
            for (;;) {
                made->changed.wait(guard, [made] { return !made->requests.empty(); });
                StartRequest *request = made->requests.front();
                made->requests.pop_front();
                guard.unlock();
                const Decoder started = spawn(*request->arguments);
                guard.lock();
                request->started = started;
                request->done = true;
                made->changed.notify_all();
            }
        }).detach();
        return made;
    }();
    return *only;
}

Decoder start(const QVector<QByteArray> &arguments)
{
    Starter &lasting = starter();
    StartRequest request{&arguments, Decoder()};
    std::unique_lock<std::mutex> guard(lasting.lock);
    lasting.requests.push_back(&request);
    lasting.changed.notify_all();
    lasting.changed.wait(guard, [&request] { return request.done; });
    return request.started;
}

// Passes on what a decoder wrote to its standard error, as far as it has: printable ASCII only,
// so that nothing steers the terminal the editor may run in, and no more than `budget` bytes.
// False once the decoder's end is closed.
bool forwardErrors(int fd, qint64 *budget)
{
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0)
            return false;
        if (got < 0)
            return errno == EAGAIN || errno == EINTR;
        for (ssize_t i = 0; i < got; ++i) {
            const uchar byte = uchar(chunk[i]);
            if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte > 0x7e)
                chunk[i] = '?';
        }
        const qint64 shown = qMin<qint64>(got, *budget);
        if (shown > 0 && write(STDERR_FILENO, chunk, size_t(shown)) < 0)
            *budget = 0;
        *budget -= shown;
    }
}

// Stops a decoder and returns how it ended, as waitpid() tells.
int stop(Decoder &decoder)
{
    int status = 0;
    if (decoder.pid > 0) {
        kill(-decoder.pid, SIGKILL);
        // Qt's handler of SIGCHLD (there once a QProcess ran) interrupts a wait.
        while (waitpid(decoder.pid, &status, 0) < 0 && errno == EINTR)
            continue;
    }
    if (decoder.work >= 0)
        close(decoder.work);
    if (decoder.errors >= 0) {
        qint64 budget = 64 * 1024;
        forwardErrors(decoder.errors, &budget);
        close(decoder.errors);
    }
    decoder = Decoder();
    return status;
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

void keepWaiting(const Decoder &decoder, const QVector<QByteArray> &arguments)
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

// The decoder has ended, and no writer is left: sealed against every change, what is checked now
// is what the document holds. The image maps it copy-on-write, so that it can be painted on.
QImage sealedImage(int memory, const DecoderReply &reply)
{
    constexpr int seals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;
    if (fcntl(memory, F_ADD_SEALS, seals) != 0 || (fcntl(memory, F_GET_SEALS) & seals) != seals)
        return QImage();
    struct stat info
    {
    };
    if (fstat(memory, &info) != 0 || info.st_size < reply.pixelBytes())
        return QImage();
    const size_t length = size_t(reply.pixelBytes());
    void *address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE, memory, 0);
    if (address == MAP_FAILED)
        return QImage();
    return QImage(static_cast<uchar *>(address), reply.width, reply.height, reply.bytesPerLine,
                  QImage::Format(reply.format), unmap, new Mapping{address, length});
}

QVector<QByteArray> decoderArguments(const QByteArray &path,
                                     const SandboxedDecoder::Request &request)
{
    const qint64 pixels = qBound<qint64>(1, request.maximumPixels, SandboxedDecoder::largestPixels);
    return {path, QByteArray::number(qBound(1, request.maximumSide, SandboxedDecoder::largestSide)),
            QByteArray::number(pixels),
            QByteArray::number(SandboxedDecoder::addressSpaceLimit(pixels)),
            QByteArray::number(qMax(1, (request.timeoutMilliseconds + 999) / 1000))};
}

// Told once: the first reason, to the handler when there is one.
std::mutex toldLock;
std::function<void(const QString &)> confinementFailureHandler;
QString untoldFailure;
bool told = false;

void tellUnconfined(const QVector<ImageDecoder::Message> &reason)
{
    std::function<void(const QString &)> handler;
    const QString text = ImageDecoder::text(reason);
    {
        const std::lock_guard<std::mutex> guard(toldLock);
        if (told || !untoldFailure.isEmpty())
            return;
        if (!confinementFailureHandler) {
            untoldFailure = text;
            return;
        }
        told = true;
        handler = confinementFailureHandler;
    }
    handler(text);
}

} // namespace

qint64 SandboxedDecoder::addressSpaceLimit(qint64 maximumPixels)
{
    // Sixteen bytes a pixel: eight for a 16-bit decoder's image, four each for the converted copy
    // and the shared memory; the libraries and plugins take well under the fixed part.
    return (qint64(768) << 20) + qBound<qint64>(0, maximumPixels, largestPixels) * 16;
}

void SandboxedDecoder::prepare(const Request &request)
{
    // Only the project's own program is kept waiting.
    const QByteArray path = QFile::encodeName(program());
    if (!request.program.isEmpty() || path.isEmpty())
        return;
    const QVector<QByteArray> arguments = decoderArguments(path, request);
    {
        const std::lock_guard<std::mutex> guard(waitingLock);
        if (waiting.pid > 0 && waitingArguments == arguments)
            return;
    }
    const Decoder decoder = start(arguments);
    if (decoder.pid <= 0)
        return;
    // Its first word tells whether it is confined; read on a copy of the socket, since a
    // decode() may take the decoder and close its own at any time.
    const int watched = fcntl(decoder.work, F_DUPFD_CLOEXEC, 0);
    keepWaiting(decoder, arguments);
    if (watched < 0)
        return;
    std::thread([watched] {
        pollfd word{watched, POLLIN, 0};
        char said[2] = {};
        ssize_t got = 0;
        if (poll(&word, 1, 60000) > 0)
            got = recv(watched, said, sizeof said, MSG_DONTWAIT);
        close(watched);
        if (got == 2 && said[0] == DecoderReply::unconfinedWord)
            tellUnconfined(unconfinedReason(DecoderReply::unconfinedStatus + said[1] - 1));
    }).detach();
}

void SandboxedDecoder::setConfinementFailureHandler(
    std::function<void(const QString &reason)> handler)
{
    QString untold;
    {
        const std::lock_guard<std::mutex> guard(toldLock);
        confinementFailureHandler = handler;
        if (told || untoldFailure.isEmpty() || !handler)
            return;
        told = true;
        untold = untoldFailure;
    }
    handler(untold);
}

QVector<ImageDecoder::Message> SandboxedDecoder::unconfinedReason(int exitStatus)
{
    const char *why = nullptr;
    switch (exitStatus - DecoderReply::unconfinedStatus + 1) {
    case Sandbox::KeptPrivileges:
        why = QT_TRANSLATE_NOOP(
            "ImageLoader", "The image decoder could not give up the right to gain privileges.");
        break;
    case Sandbox::KeptCapabilities:
        why = QT_TRANSLATE_NOOP("ImageLoader",
                                "The image decoder could not give up its administrator rights.");
        break;
    case Sandbox::NoSystemCallFilter:
        why = QT_TRANSLATE_NOOP("ImageLoader", "The kernel does not let the image decoder filter "
                                               "its system calls (seccomp).");
        break;
    case Sandbox::FilesStillReachable:
        why = QT_TRANSLATE_NOOP("ImageLoader", "Confined, the image decoder could still open "
                                               "files it must not reach.");
        break;
    default:
        return {};
    }
    return {
        {QStringLiteral(QT_TRANSLATE_NOOP(
             "ImageLoader", "Images cannot be opened safely on this system, so none are opened.")),
         {}},
        {QString::fromLatin1(why), {}}};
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
    case Unconfined:
        return unconfinedReason(DecoderReply::unconfinedStatus).value(0);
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
    const auto failUnconfined = [&outcome](int exitStatus) {
        outcome.status = ImageDecoder::Refused;
        outcome.failure = Unconfined;
        outcome.image = QImage();
        outcome.messages = unconfinedReason(exitStatus);
        tellUnconfined(outcome.messages);
        return outcome;
    };
    const auto unconfined = [](int status) {
        return WIFEXITED(status) && !unconfinedReason(WEXITSTATUS(status)).isEmpty();
    };
    const bool ownProgram = request.program.isEmpty();
    const QByteArray path = QFile::encodeName(ownProgram ? program() : request.program);
    if (path.isEmpty())
        return fail(Unavailable);

    Descriptor file(highCopy(fd));
    // Sealed once the decoder has ended, so that nothing changes the pixels after they are checked.
    Descriptor memory(memfd_create("canvaro-decoded", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    int ends[2];
    if (file.fd < 0 || memory.fd < 0 || pipe2(ends, O_CLOEXEC) != 0)
        return fail(Unavailable);
    Descriptor replies(ends[0]);
    Descriptor replyEnd(ends[1]);
    if (lseek(file.fd, 0, SEEK_SET) != 0)
        return fail(Unavailable);

    const QVector<QByteArray> arguments = decoderArguments(path, request);
    const int work[3] = {file.fd, memory.fd, replyEnd.fd};
    // The waiting decoder, when it was started for the same program and limits; else a new one.
    Decoder decoder = ownProgram ? takeWaiting(arguments) : Decoder();
    if (decoder.pid > 0 && !sendWork(decoder, work, request.formatHint)) {
        // It ended while it waited: perhaps because it could not be confined.
        const int ended = stop(decoder);
        if (unconfined(ended))
            return failUnconfined(WEXITSTATUS(ended));
    }
    if (decoder.pid <= 0) {
        decoder = start(arguments);
        if (decoder.pid <= 0)
            return fail(Unavailable);
        // One that ends before it takes the work has crashed, or could not be confined: its end
        // tells below.
        sendWork(decoder, work, request.formatHint);
    }
    // Its end of the work socket stays open until it has ended: closed with the decoder's word
    // unread, the socket would be reset and the work lost.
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
    qint64 errorBudget = 64 * 1024;
    bool errorsOpen = true;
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
        pollfd waiting[2] = {{replies.fd, POLLIN, 0},
                             {errorsOpen ? decoder.errors : -1, POLLIN, 0}};
        const int ready = poll(waiting, 2, 25);
        if (ready < 0 && errno != EINTR)
            break;
        if (waiting[1].revents)
            errorsOpen = forwardErrors(decoder.errors, &errorBudget);
        if (!waiting[0].revents) {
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
    // in its session lives on either. Its end is waited for, though: only then is no writer of
    // the pixels left.
    kill(-child, SIGKILL);
    // A wait that a signal interrupts (Qt's handler of SIGCHLD, there once a QProcess ran) is
    // waited again: an unfinished wait would seal pixels the decoder may still write.
    if (!reaped)
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
            continue;
    decoder.pid = -1;
    stop(decoder);

    if (cancelled) {
        outcome.status = ImageDecoder::Cancelled;
        outcome.messages = {ImageDecoder::cancelledMessage()};
        return outcome;
    }
    if (timedOut || (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU))
        return fail(TimedOut);
    if (!answered) {
        if (!malformed && unconfined(status))
            return failUnconfined(WEXITSTATUS(status));
        // The decoder's own report of memory running out.
        if (!malformed && WIFEXITED(status) &&
            WEXITSTATUS(status) == DecoderReply::outOfMemoryStatus)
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
        outcome.image = sealedImage(memory.fd, reply);
        if (outcome.image.isNull())
            return fail(Crashed);
    }
    if (progress)
        progress->report(1, 1);
    return outcome;
}
