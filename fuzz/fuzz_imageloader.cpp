// Feeds arbitrary files to the decoding that the decoder program runs on every file the editor
// opens. The first byte picks the format the file's suffix would suggest; the rest is the file.
// Whatever comes in, the decoder must refuse with a reason or give a paintable image within its
// limits.

#include "ImageDecoder.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace {
// Smaller than the editor's, so that the fuzzer spends its time on decoders, not on allocation.
constexpr int maximumSide = 2048;
constexpr qint64 maximumPixels = qint64(2048) * 1024;

// Qt's own formats, then those of Debian's image plugins that the editor opens too. EPS is left
// out: its decoder runs Ghostscript for every input.
const char *const guesses[] = {"",    "png", "jpg", "gif",  "bmp",  "ppm",  "pgm",  "pbm",  "xpm",
                               "xbm", "svg", "ico", "cur",  "tif",  "webp", "wbmp", "icns", "mng",
                               "tga", "pcx", "sgi", "ras",  "psd",  "xcf",  "pic",  "hdr",  "exr",
                               "kra", "ora", "ani", "avif", "heif", "jxl"};

void silent(QtMsgType, const QMessageLogContext &, const QString &) {}

void check(bool condition)
{
    if (!condition)
        abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_imageloader";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    // The decoders' complaints would cost more time than the decoding.
    qInstallMessageHandler(silent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const char *guess = guesses[data[0] % (sizeof guesses / sizeof *guesses)];
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), int(size - 1));
    ImageDecoder decoder(maximumSide, maximumPixels);
    const ImageDecoder::Status status = decoder.decodeData(bytes, guess);
    const QImage image = decoder.image();
    if (status == ImageDecoder::Refused) {
        check(image.isNull());
        check(!decoder.messages().isEmpty());
    } else {
        check(!image.isNull());
        check(image.width() <= maximumSide && image.height() <= maximumSide);
        check(qint64(image.width()) * image.height() <= maximumPixels);
        check(image.format() != QImage::Format_Indexed8 && image.format() != QImage::Format_Mono &&
              image.format() != QImage::Format_MonoLSB);
        check((status == ImageDecoder::OpenedDamaged) == !decoder.messages().isEmpty());
    }
    return 0;
}
