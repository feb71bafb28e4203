// canvaro-decoder: decodes one image file for the editor, confined, and hands the pixels back.
//
//   canvaro-decoder <maximum side> <maximum pixels> <address space> <cpu seconds> <format hint>
//
// The file is open as descriptor 3; the pixels go into the shared memory open as 4; the records of
// DecoderReply go to the pipe open as 5. Exit status 3: memory ran out before an answer.

#include "DecoderReply.h"
#include "ImageDecoder.h"
#include "OperationProgress.h"
#include "Sandbox.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int fileDescriptor = 3;
constexpr int memoryDescriptor = 4;
constexpr int replyDescriptor = 5;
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

// Copies the image into the shared memory, row by row at the image's own stride.
bool sharePixels(const QImage &image)
{
    const qint64 bytes = qint64(image.bytesPerLine()) * image.height();
    if (ftruncate(memoryDescriptor, off_t(bytes)) != 0)
        return false;
    void *address =
        mmap(nullptr, size_t(bytes), PROT_READ | PROT_WRITE, MAP_SHARED, memoryDescriptor, 0);
    if (address == MAP_FAILED)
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
    if (argc != 6)
        return 2;
    const int maximumSide = std::atoi(argv[1]);
    const qint64 maximumPixels = std::atoll(argv[2]);
    const qint64 addressSpace = std::atoll(argv[3]);
    const int cpuSeconds = std::atoi(argv[4]);
    const QByteArray hint = qstrcmp(argv[5], "-") == 0 ? QByteArray() : QByteArray(argv[5]);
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
    // Vector formats lay out text: fonts need a GUI application, though nothing is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(qtArgc, argv);
    // Looked up before the file system closes; the plugins themselves load from the library
    // folders, which stay readable.
    QImageReader::supportedImageFormats();
    Sandbox::confine();

    OperationProgress progress;
    std::atomic<bool> decoding{true};
    std::thread reporter([&] {
        int last = -2;
        while (decoding.load()) {
            const int permille = int(progress.fraction() * 1000);
            if (permille != last && permille >= 0) {
                char payload[4];
                qToLittleEndian<qint32>(permille, payload);
                writeAll(DecoderReply::frame(DecoderReply::progressRecord, QByteArray(payload, 4)));
                last = permille;
            }
            usleep(40000);
        }
    });

    ImageDecoder decoder(maximumSide, maximumPixels);
    decoder.decodeFile(fileDescriptor, hint, &progress);
    decoding = false;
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
        if (!sharePixels(image))
            return outOfMemoryStatus;
        reply.width = image.width();
        reply.height = image.height();
        reply.bytesPerLine = image.bytesPerLine();
        reply.format = image.format();
    }
    return writeAll(DecoderReply::frame(DecoderReply::resultRecord, reply.serialize())) ? 0 : 1;
}
