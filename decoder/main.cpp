// canvaro-decoder: decodes one image file for the editor, confined, and hands the pixels back.
//
//   canvaro-decoder <maximum side> <maximum pixels> <address space> <cpu seconds>
//
// It starts and confines itself before there is work, so that the editor can keep one waiting.
// The work comes as one message on the socket open as descriptor 3: the format hint as its bytes,
// and three descriptors: the file, the shared memory the pixels go into, and the pipe the records
// of DecoderReply go to. Exit status 3: memory ran out before an answer.

#include "DecoderReply.h"
#include "ImageDecoder.h"
#include "Sandbox.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QtEndian>

#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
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
constexpr int outOfMemoryStatus = 3;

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

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5)
        return 2;
    const int maximumSide = std::atoi(argv[1]);
    const qint64 maximumPixels = std::atoll(argv[2]);
    const qint64 addressSpace = std::atoll(argv[3]);
    const int cpuSeconds = std::atoi(argv[4]);
    Sandbox::limitResources(addressSpace, cpuSeconds);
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
    // Looked up before the file system closes; the plugins themselves load from the library
    // folders, which stay readable.
    QImageReader::supportedImageFormats();
    // The common formats' plugins are loaded while the decoder waits, not once the file is there.
    for (const char *format : {"jpeg", "webp", "tiff"}) {
        QBuffer nothing;
        nothing.open(QIODevice::ReadOnly);
        QImageReader(&nothing, format).canRead();
    }
    Sandbox::confine();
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
    decoder.decodeFile(fileDescriptor, hint);
    {
        const std::lock_guard<std::mutex> guard(lock);
        decoding = false;
    }
    finished.notify_one();
    reporter.join();

    DecoderReply reply;
    reply.status = decoder.status();
    reply.messages = decoder.messages();
    reply.declaredWidth = decoder.declaredSize().width();
    reply.declaredHeight = decoder.declaredSize().height();
    reply.frames = decoder.frameCount();
    reply.deep = decoder.deepColour();
    const QImage image = decoder.image();
    if (decoder.ranOutOfMemory())
        return outOfMemoryStatus;
    if (reply.hasImage()) {
        const bool inPlace = shared.address && image.constBits() == shared.address &&
                             qint64(image.bytesPerLine()) * image.height() == shared.bytes;
        if (shared.address && !inPlace)
            munmap(shared.address, size_t(shared.bytes));
        if (!inPlace && !sharePixels(image))
            return outOfMemoryStatus;
        reply.width = image.width();
        reply.height = image.height();
        reply.bytesPerLine = image.bytesPerLine();
        reply.format = image.format();
    }
    // Once it has answered nothing is left to do: no tearing down, the editor is waiting.
    _exit(writeAll(DecoderReply::frame(DecoderReply::resultRecord, reply.serialize())) ? 0 : 1);
}
