// canvaro-decoder: decodes one image file for the editor, confined, and hands the pixels back.
//
//   canvaro-decoder <maximum side> <maximum pixels> <address space> <cpu seconds>
//
// It starts, loads every image plugin and the fonts, confines itself and proves it before there
// is work, so that the editor can keep one waiting; it then says so on the socket open as
// descriptor 3 (DecoderReply::readyWord), or why it cannot and ends. The work comes as one message
// on that socket: the format hint as its bytes, and three descriptors: the file, the shared
// memory the pixels go into (its size sealed before the answer), and the pipe the records of
// DecoderReply go to. Exit status 3: memory ran out before an answer; 4 and above: it could not
// be confined.

#include "DecoderReply.h"
#include "ImageDecoder.h"
#include "Sandbox.h"
#ifdef CANVARO_DECODER_PROBE
#include "DecoderProbe.h"
#endif

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QtEndian>

#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int workSocket = 3;
int fileDescriptor = -1;
int memoryDescriptor = -1;
int replyDescriptor = -1;

// Waits for the work; false when the editor went away first.
bool receiveWork(QByteArray *hint)
{
    char payload[64];
    iovec part{payload, sizeof payload};
    alignas(cmsghdr) char control[CMSG_SPACE(3 * sizeof(int))];
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got;
    do
        got = recvmsg(workSocket, &message, MSG_CMSG_CLOEXEC);
    while (got < 0 && errno == EINTR);
    const cmsghdr *header = CMSG_FIRSTHDR(&message);
    if (got < 0 || !header || header->cmsg_type != SCM_RIGHTS ||
        header->cmsg_len != CMSG_LEN(3 * sizeof(int)))
        return false;
    int descriptors[3];
    std::memcpy(descriptors, CMSG_DATA(header), sizeof descriptors);
    fileDescriptor = descriptors[0];
    memoryDescriptor = descriptors[1];
    replyDescriptor = descriptors[2];
    *hint = QByteArray(payload, int(got));
    return true;
}
constexpr int outOfMemoryStatus = DecoderReply::outOfMemoryStatus;

bool writeAll(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(replyDescriptor, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// The shared memory, sized and mapped for `bytes`; null when that fails.
uchar *mapShared(qint64 bytes)
{
    if (ftruncate(memoryDescriptor, off_t(bytes)) != 0)
        return nullptr;
    // The pages claimed and mapped in one go: cheaper than a fault for each as the decoder writes.
    void *address = mmap(nullptr, size_t(bytes), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE,
                         memoryDescriptor, 0);
    return address == MAP_FAILED ? nullptr : static_cast<uchar *>(address);
}

// Where the decoder wrote its pixels straight into the shared memory.
struct SharedImage
{
    uchar *address = nullptr;
    qint64 bytes = 0;
};

// Copies an image the decoder made elsewhere (turned upright, converted) into the shared memory.
bool sharePixels(const QImage &image)
{
    const qint64 bytes = qint64(image.bytesPerLine()) * image.height();
    uchar *address = mapShared(bytes);
    if (!address)
        return false;
    std::memcpy(address, image.constBits(), size_t(bytes));
    munmap(address, size_t(bytes));
    return true;
}

[[noreturn]] void outOfMemory()
{
    _exit(outOfMemoryStatus);
}

// A positive number that fits `limit`, or 0.
qint64 positive(const char *text, qint64 limit)
{
    errno = 0;
    char *end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value <= 0 || value > limit)
        return 0;
    return value;
}

// What a decoder would otherwise open by name as it works: every image plugin with its codecs,
// fontconfig's configuration with the faces vector images name most, the time zone. Once the
// filter stands nothing more can be opened; text in other families falls back to these faces.
void loadEverything()
{
    for (const QByteArray &format : QImageReader::supportedImageFormats()) {
        QBuffer nothing;
        nothing.open(QIODevice::ReadOnly);
        QImageReader(&nothing, format).canRead();
    }
    QFontDatabase().families();
    for (const char *family : {"sans-serif", "serif", "monospace"})
        for (int style = 0; style < 4; ++style) {
            QFont font(QString::fromLatin1(family));
            font.setBold(style & 1);
            font.setItalic(style & 2);
            QFontMetrics(font).horizontalAdvance(QLatin1Char('x'));
        }
    QFontMetrics(QGuiApplication::font()).horizontalAdvance(QLatin1Char('x'));
    tzset();
}

// Says on the work socket whether the decoder is confined; one that is not ends here. An editor
// that went away hears nothing, and the wait for work ends at once.
void reportConfinement(Sandbox::Outcome outcome)
{
    const char words[2] = {outcome == Sandbox::Confined ? DecoderReply::readyWord
                                                        : DecoderReply::unconfinedWord,
                           char(outcome)};
    const ssize_t said = write(workSocket, words, outcome == Sandbox::Confined ? 1 : 2);
    Q_UNUSED(said)
    if (outcome == Sandbox::Confined)
        return;
    _exit(DecoderReply::unconfinedStatus + int(outcome) - 1);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5)
        return 2;
    // A limit that is not a positive number would mean no limit: nothing runs without one.
    const int maximumSide = int(positive(argv[1], INT_MAX));
    const qint64 maximumPixels = positive(argv[2], LLONG_MAX);
    const qint64 addressSpace = positive(argv[3], LLONG_MAX);
    const int cpuSeconds = int(positive(argv[4], INT_MAX));
    if (!maximumSide || !maximumPixels || !addressSpace || !cpuSeconds)
        return 2;
    Sandbox::limitResources(addressSpace, cpuSeconds);
    Sandbox::isolate();
    // An editor that went away is seen in what the calls return.
    signal(SIGPIPE, SIG_IGN);
    std::set_new_handler(outOfMemory);
    std::set_terminate([] {
        // An exception nobody caught: memory, when the allocator said so.
        if (std::exception_ptr current = std::current_exception()) {
            try {
                std::rethrow_exception(current);
            } catch (const std::bad_alloc &) {
                outOfMemory();
            } catch (...) {
            }
        }
        std::abort();
    });

    int qtArgc = 1;
    // Vector images lay out text, and fonts need a GUI application, though nothing is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(qtArgc, argv);
    loadEverything();
    reportConfinement(Sandbox::confine());
    QByteArray hint;
    // The editor closes its end when it goes away before giving work.
    if (!receiveWork(&hint))
        _exit(0);

    // How far the decoders have read the file tells the progress: they share its offset. Asking
    // it costs nothing, where a reading device of its own would slow every read.
    struct stat info
    {
    };
    const qint64 fileSize = fstat(fileDescriptor, &info) == 0 ? qint64(info.st_size) : 0;
    std::mutex lock;
    std::condition_variable finished;
    bool decoding = true;
    std::thread reporter([&] {
        int last = -2;
        std::unique_lock<std::mutex> guard(lock);
        while (decoding && fileSize > 0) {
            const qint64 offset = lseek(fileDescriptor, 0, SEEK_CUR);
            // The last bit is the conversion after reading; the editor says 1 once it has the
            // image.
            const int permille =
                offset < 0 ? -1 : int(qMin<qint64>(offset, fileSize) * 990 / fileSize);
            if (permille != last && permille >= 0) {
                char payload[4];
                qToLittleEndian<qint32>(permille, payload);
                writeAll(DecoderReply::frame(DecoderReply::progressRecord, QByteArray(payload, 4)));
                last = permille;
            }
            finished.wait_for(guard, std::chrono::milliseconds(40));
        }
    });

    ImageDecoder decoder(maximumSide, maximumPixels);
    SharedImage shared;
    decoder.setAllocator([&shared](const QSize &size, QImage::Format format) {
        const int depth = QImage::toPixelFormat(format).bitsPerPixel();
        const qint64 bytesPerLine = (qint64(size.width()) * depth + 31) / 32 * 4;
        if (depth <= 0 || bytesPerLine > INT_MAX)
            return QImage();
        shared.bytes = bytesPerLine * size.height();
        shared.address = mapShared(shared.bytes);
        if (!shared.address)
            return QImage();
        return QImage(shared.address, size.width(), size.height(), int(bytesPerLine), format);
    });
#ifdef CANVARO_DECODER_PROBE
    const QString probed = DecoderProbe::attack(hint, fileDescriptor, decoder);
#else
    decoder.decodeFile(fileDescriptor, hint);
#endif
    {
        const std::lock_guard<std::mutex> guard(lock);
        decoding = false;
    }
    finished.notify_one();
    reporter.join();

    DecoderReply reply;
    reply.status = decoder.status();
    reply.messages = decoder.messages();
#ifdef CANVARO_DECODER_PROBE
    reply.messages.append({probed, {}});
#endif
    reply.declaredWidth = decoder.declaredSize().width();
    reply.declaredHeight = decoder.declaredSize().height();
    reply.frames = decoder.frameCount();
    reply.deep = decoder.deepColour();
    const QImage image = decoder.image();
    // Confined, the decoder never returns from main(): the leak checker of sanitizer builds
    // would need what the filter forbids.
    if (decoder.ranOutOfMemory())
        outOfMemory();
    if (reply.hasImage()) {
        const bool inPlace = shared.address && image.constBits() == shared.address &&
                             qint64(image.bytesPerLine()) * image.height() == shared.bytes;
        if (shared.address && !inPlace)
            munmap(shared.address, size_t(shared.bytes));
        if (!inPlace && !sharePixels(image))
            outOfMemory();
        // The editor maps exactly this much: whatever happens here after the answer, the memory
        // cannot shrink under it.
        fcntl(memoryDescriptor, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW);
        reply.width = image.width();
        reply.height = image.height();
        reply.bytesPerLine = image.bytesPerLine();
        reply.format = image.format();
    }
    // Once it has answered nothing is left to do: no tearing down, the editor is waiting.
    const bool answered =
        writeAll(DecoderReply::frame(DecoderReply::resultRecord, reply.serialize()));
#ifdef CANVARO_DECODER_PROBE
    DecoderProbe::afterAnswer(hint, shared.address, shared.bytes, memoryDescriptor);
#endif
    _exit(answered ? 0 : 1);
}
