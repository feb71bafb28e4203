/*
 * Checks that decoding a file in a separate confined program gives the same picture as decoding it
 * in this process, and that trouble in that program ends here as a status and a reason. Input
 * enters at three levels: a path or bytes through ImageLoader, an open descriptor with a Request
 * through SandboxedDecoder::decode, and raw payloads straight into DecoderReply::parse. Shell
 * scripts take the decoder's place where a particular failure is needed. The files written by the
 * tests share one temporary folder, so names must differ wherever an older entry would get in the
 * way.
 */
#include "DecoderReply.h"
#include "ImageDecoder.h"
#include "ImageLoader.h"
#include "OperationProgress.h"
#include "Sandbox.h"
#include "SandboxedDecoder.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The colour depends on both coordinates, so swapped axes or shifted rows show up in a comparison.
// Pixel (60, 36), for example, gets red 300 % 256 = 44, green 252 and blue 96.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 5 % 256, y * 7 % 256, (x + y) % 256));
    return image;
}

// The buffer writes straight into bytes, so the complete encoded file is there once save returns
// and nothing touches the disk.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Holds a read-only descriptor for as long as the object lives. decode takes the bare number, so
// the object must outlive that call, and a copy would close the same descriptor a second time.
struct Fd
{
    int fd;
    explicit Fd(const QString &path) : fd(open(QFile::encodeName(path).constData(), O_RDONLY)) {}
    ~Fd() { close(fd); }
};

} // namespace

// Files are decoded in the confined decoder program: its failures are refusals with a reason, its
// answers are checked, and it reaches no other file.
class TestSandboxedDecoder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void decodesLikeTheDecoderInProcess_data();
    void decodesLikeTheDecoderInProcess();
    void failingDecodersAreRefusals_data();
    void failingDecodersAreRefusals();
    void cancelStopsTheDecoder();
    void repliesOutOfRangeAreRefused_data();
    void repliesOutOfRangeAreRefused();
    void decoderReadsNoOtherFile();
    void pictureReferencesEndWithinTheLimits_data();
    void pictureReferencesEndWithinTheLimits();
    void decoderMayNotConnectOrRunPrograms();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void postScriptIsRefused();
    void hostileFilesEndInARefusal_data();
    void hostileFilesEndInARefusal();

private:
    QString writeScript(const QString &name, const QByteArray &body);
    QString writeFile(const QString &name, const QByteArray &bytes);

    // Shared by all tests and rows, and removed with its contents when the test object goes.
    // Writing a name again replaces the earlier file, but mkfifo fails on a name that exists.
    QTemporaryDir dir;
};

// Qt Test runs this first and skips the other tests if it fails, so a decoder that was not built
// is reported once and not as a string of refusals.
void TestSandboxedDecoder::initTestCase()
{
    QVERIFY2(!SandboxedDecoder::program().isEmpty(), "the decoder program is not built");
}

// The file is created without the execute bit, so it has to be set afterwards or the script could
// not be started as a program.
QString TestSandboxedDecoder::writeScript(const QString &name, const QByteArray &body)
{
    const QString path = writeFile(name, "#!/bin/sh\n" + body + "\n");
    chmod(QFile::encodeName(path).constData(), 0700);
    return path;
}

// Ends the whole test program on failure, because QVERIFY returns without a value and cannot be
// used in a function that returns a path. The file is closed on return, so its bytes are written
// out before anyone opens the path.
QString TestSandboxedDecoder::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The suffix is only a hint about the contents. The row with a PNG under a bmp name makes the two
// disagree, and the picture must still open.
void TestSandboxedDecoder::decodesLikeTheDecoderInProcess_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("png") << QByteArray("png") << "png";
    QTest::newRow("jpeg") << QByteArray("jpeg") << "jpg";
    QTest::newRow("palette png") << QByteArray("png-palette") << "png";
    QTest::newRow("png under a bmp name") << QByteArray("png") << "bmp";
    QTest::newRow("svg") << QByteArray("svg") << "svg";
}

void TestSandboxedDecoder::decodesLikeTheDecoderInProcess()
{
    QFETCH(QByteArray, format);
    QFETCH(QString, suffix);
    const QImage original = picture(61, 37);
    // The SVG is written by hand because Qt's image writers do not produce that format.
    // "png-palette" is a label of this test alone: the picture is reduced to indexed colours and
    // then saved as an ordinary PNG.
    const QByteArray bytes =
        format == "svg" ? QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='61' "
                                     "height='37'><rect width='30' height='37' fill='blue'/>"
                                     "<text x='31' y='20'>Hi</text></svg>")
        : format == "png-palette"
            ? encoded(original.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "png")
            : encoded(original, format.constData());
    const QString path = writeFile(QStringLiteral("same.") + suffix, bytes);
    // The decoder in this process gives the reference picture. It gets the loader's default
    // limits, so a difference cannot come from one side allowing more than the other.
    ImageDecoder inProcess(ImageLoader::defaultMaximumSide, ImageLoader::defaultMaximumPixels);
    QCOMPARE(int(inProcess.decodeData(bytes, suffix.toLatin1())), int(ImageDecoder::Opened));

    ImageLoader loader;
    QCOMPARE(int(loader.load(path)), int(ImageLoader::Opened));
    QCOMPARE(loader.image(), inProcess.image());
    QCOMPARE(loader.declaredSize(), QSize(61, 37));
    QVERIFY(loader.reason().isEmpty());
    // The pixels are the document's own: painting on them is allowed.
    QImage document = loader.image();
    document.setPixel(0, 0, qRgb(1, 2, 3));
    QCOMPARE(document.pixel(0, 0), qRgb(1, 2, 3));
}

// Fake decoders speaking the protocol badly: each failure is a refusal naming its kind, and the
// test program (the editor) goes on.
void TestSandboxedDecoder::failingDecodersAreRefusals_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("reason");
    // $$ is the shell's own process id, so the script dies by a signal and never reaches an exit
    // code.
    QTest::newRow("crash") << QByteArray("kill -SEGV $$") << int(SandboxedDecoder::Crashed)
                           << "could not be decoded";
    // exec replaces the shell with sleep, so the process being waited for is the sleeping one
    // itself. Its 60 seconds far exceed the 1.5 seconds the request allows.
    QTest::newRow("hang") << QByteArray("exec sleep 60") << int(SandboxedDecoder::TimedOut)
                          << "took too long";
    // Exit code 3 alone, without any reply, must be read as running out of memory.
    QTest::newRow("memory") << QByteArray("exit 3") << int(SandboxedDecoder::OutOfMemory)
                            << "more memory than the limit";
    // A successful exit code is not enough: without a reply the run counts as a crash.
    QTest::newRow("ends without a word")
        << QByteArray("exit 0") << int(SandboxedDecoder::Crashed) << "could not be decoded";
    // The background sleep inherits the shell's output and keeps it open after the shell has gone.
    // The expected result is Crashed and not TimedOut, so waiting for the end of the output until
    // time runs out would fail this row.
    QTest::newRow("a child left behind holds the pipe")
        << QByteArray("sleep 60 & exit 0") << int(SandboxedDecoder::Crashed)
        << "could not be decoded";
}

void TestSandboxedDecoder::failingDecodersAreRefusals()
{
    QFETCH(QByteArray, script);
    QFETCH(int, failure);
    QFETCH(QString, reason);
    // A valid picture well inside the limits, so any refusal must come from the script and not
    // from the file.
    const QString image = writeFile(QStringLiteral("any.png"), encoded(picture(8, 8), "png"));
    SandboxedDecoder::Request request;
    // The row's name becomes part of the script's name, so each row gets a program of its own.
    // Such a path can contain spaces, as in "fake-ends without a word".
    request.program = writeScript(QStringLiteral("fake-%1").arg(QTest::currentDataTag()), script);
    request.maximumSide = 1000;
    request.maximumPixels = 1000000;
    request.timeoutMilliseconds = 1500;
    Fd file(image);
    QElapsedTimer clock;
    clock.start();
    const SandboxedDecoder::Outcome outcome = SandboxedDecoder::decode(file.fd, request);
    QCOMPARE(int(outcome.failure), failure);
    // The kind of failure differs from row to row, but the status is Refused in all of them.
    QCOMPARE(int(outcome.status), int(ImageDecoder::Refused));
    QVERIFY(outcome.image.isNull());
    const QString text = ImageDecoder::text(outcome.messages);
    QVERIFY2(text.contains(reason), qPrintable(text));
}

void TestSandboxedDecoder::cancelStopsTheDecoder()
{
    const QString image = writeFile(QStringLiteral("slow.png"), encoded(picture(8, 8), "png"));
    SandboxedDecoder::Request request;
    request.program = writeScript(QStringLiteral("slow"), "exec sleep 60");
    request.maximumSide = 1000;
    request.maximumPixels = 1000000;
    OperationProgress progress;
    // Cancelled before decoding begins, so decode has to notice a request that was already there
    // and not just one that arrives while it waits. The script would otherwise sleep for a minute.
    progress.cancel();
    Fd file(image);
    const SandboxedDecoder::Outcome outcome = SandboxedDecoder::decode(file.fd, request, &progress);
    QCOMPARE(int(outcome.status), int(ImageDecoder::Cancelled));
}

void TestSandboxedDecoder::repliesOutOfRangeAreRefused_data()
{
    QTest::addColumn<QByteArray>("payload");
    DecoderReply good;
    good.status = ImageDecoder::Opened;
    good.width = 10;
    good.height = 10;
    // Ten pixels of four bytes each, the shortest row that RGB32 allows at this width.
    good.bytesPerLine = 40;
    good.format = QImage::Format_RGB32;
    // The unchanged reply must be accepted first. Otherwise the rows below could be refused for a
    // mistake they all share, and would say nothing about the one value each of them changes.
    QVERIFY(DecoderReply::parse(good.serialize(), &good));
    // Every call starts from a fresh copy of the good reply, so changes do not add up from row to
    // row.
    const auto changed = [good](const std::function<void(DecoderReply &)> &change) {
        DecoderReply reply = good;
        change(reply);
        return reply.serialize();
    };
    // 36 is a multiple of four but less than the 40 bytes that ten pixels need, so only the width
    // rule is broken.
    QTest::newRow("rows shorter than the width")
        << changed([](DecoderReply &r) { r.bytesPerLine = 36; });
    // 42 is long enough for ten pixels but not divisible by four, so only the alignment rule is
    // broken.
    QTest::newRow("rows not 32-bit aligned")
        << changed([](DecoderReply &r) { r.bytesPerLine = 42; });
    // Ten one-byte pixels rounded up to a multiple of four give 12, a correct row length for this
    // format. The format itself is then the only ground for refusal.
    QTest::newRow("palette format") << changed([](DecoderReply &r) {
        r.format = QImage::Format_Indexed8;
        r.bytesPerLine = 12;
    });
    QTest::newRow("no width") << changed([](DecoderReply &r) { r.width = 0; });
    // Replaces the first four bytes, which hold the status. The length is passed explicitly
    // because the literal contains zero bytes and would otherwise end at the first one.
    QTest::newRow("unknown status") << QByteArray("\x09\0\0\0", 4) + good.serialize().mid(4);
    QTest::newRow("cut short") << good.serialize().left(30);
    QTest::newRow("bytes to spare") << good.serialize() + "x";
    QByteArray manyMessages = good.serialize();
    // Overwrites the message count with bytes that read as 2147483647 in little-endian order, far
    // more messages than the payload could hold. The rest of the reply stays as it was.
    manyMessages.replace(36, 4, QByteArray("\xff\xff\xff\x7f", 4));
    QTest::newRow("two billion messages") << manyMessages;
}

void TestSandboxedDecoder::repliesOutOfRangeAreRefused()
{
    QFETCH(QByteArray, payload);
    DecoderReply reply;
    QVERIFY(!DecoderReply::parse(payload, &reply));
}

// An SVG that pulls another local picture in gets its pixels in this process, none in the decoder.
void TestSandboxedDecoder::decoderReadsNoOtherFile()
{
    // Without Landlock the kernel cannot keep the decoder from opening other files this way, so
    // there would be nothing to check.
    if (Sandbox::landlockVersion() < 1)
        QSKIP("the kernel offers no Landlock");
    QImage secret(20, 20, QImage::Format_RGB32);
    secret.fill(qRgb(255, 0, 0));
    const QString secretPath = writeFile(QStringLiteral("secret.png"), encoded(secret, "png"));
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' "
                           "xmlns:xlink='http://www.w3.org/1999/xlink' width='20' height='20'>"
                           "<image width='20' height='20' xlink:href='" +
                           QFile::encodeName(secretPath) + "'/></svg>";
    const QString path = writeFile(QStringLiteral("thief.svg"), svg);
    ImageDecoder inProcess(ImageLoader::defaultMaximumSide, ImageLoader::defaultMaximumPixels);
    inProcess.decodeData(svg, "svg");
    // The control for this test: decoded here, the SVG does follow the link and shows red. Without
    // it, the last check could pass simply because linked pictures are not drawn at all.
    QCOMPARE(inProcess.image().pixelColor(10, 10), QColor(Qt::red));

    ImageLoader loader;
    loader.load(path);
    // A null image has no red pixel either, so it must be ruled out before the colour is tested.
    // The SVG itself has to open, just without the linked picture.
    QVERIFY(!loader.image().isNull());
    QVERIFY(loader.image().pixelColor(10, 10) != QColor(Qt::red));
}

// An SVG whose picture is itself, a pipe that never delivers, or an endless device: the decoder
// ends, with or without the picture, and this program goes on.
void TestSandboxedDecoder::pictureReferencesEndWithinTheLimits_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("the file itself") << "self";
    QTest::newRow("a pipe") << "fifo";
    QTest::newRow("an endless device") << "/dev/zero";
}

void TestSandboxedDecoder::pictureReferencesEndWithinTheLimits()
{
    QFETCH(QString, target);
    // The name is made from a hash because a target such as /dev/zero contains slashes. It is
    // computed before the target is replaced below, so it depends on the row's label.
    const QString path = dir.filePath(QStringLiteral("refers-") + QString::number(qHash(target)) +
                                      QStringLiteral(".svg"));
    if (target == QLatin1String("self")) {
        target = path;
    } else if (target == QLatin1String("fifo")) {
        target = dir.filePath(QStringLiteral("never.png"));
        // Nothing ever opens this pipe for writing, so an ordinary open for reading would wait
        // without end.
        QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    }
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' "
                           "xmlns:xlink='http://www.w3.org/1999/xlink' width='20' height='20'>"
                           "<image width='20' height='20' xlink:href='" +
                           QFile::encodeName(target) + "'/></svg>";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(svg);
    // Closed here so that the SVG is fully on disk before the loader opens it.
    file.close();
    ImageLoader loader;
    loader.setTimeout(3000);
    QElapsedTimer clock;
    clock.start();
    loader.load(path); // opens without the picture, or is refused; either way this test goes on
    // Nobody cancels in this test, so Cancelled would mean that a timeout or failure was reported
    // as the wrong thing.
    QVERIFY(loader.status() != ImageLoader::Cancelled);
    // Ten seconds leave ample room above the three-second timeout for starting and stopping the
    // decoder on a slow machine.
    QVERIFY2(clock.elapsed() < 10000, "the timeout did not stop the decoder");
}

// The confinement as the decoder program applies it, checked in a child of this test.
void TestSandboxedDecoder::decoderMayNotConnectOrRunPrograms()
{
    // The confinement cannot be lifted once applied, so it goes into a child process. Applied
    // here, it would hamper every test that runs after this one.
    const pid_t child = fork();
    if (child == 0) {
        Sandbox::confine();
        const bool socketRefused = socket(AF_INET, SOCK_STREAM, 0) < 0;
        const char *const arguments[] = {"/bin/true", nullptr};
        execv("/bin/true", const_cast<char *const *>(arguments));
        // Only reached when the program was refused.
        _exit(socketRefused ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended by itself, so death by a signal is
    // ruled out first.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

void TestSandboxedDecoder::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe") << "fifo";
    QTest::newRow("a device") << "device";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a link to a pipe") << "link";
}

void TestSandboxedDecoder::onlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    QString path = dir.filePath(QStringLiteral("special-") + kind + QStringLiteral(".png"));
    if (kind == QLatin1String("fifo") || kind == QLatin1String("link")) {
        // The kind is part of the pipe's name because two rows create one in the same folder, and
        // mkfifo refuses a name already taken.
        const QString fifo = dir.filePath(QStringLiteral("pipe-") + kind);
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // The link carries the picture's name and only its target is a pipe, so the file type must
        // be judged after following the link.
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(fifo, path));
        else
            path = fifo;
    } else if (kind == QLatin1String("device")) {
        path = QStringLiteral("/dev/zero");
    } else {
        QVERIFY(QDir().mkpath(path));
    }
    ImageLoader loader;
    // No timeout is set and no clock runs here: the answer has to be a refusal with a reason,
    // whichever kind of file it is.
    QCOMPARE(int(loader.load(path)), int(ImageLoader::Refused));
    QVERIFY(!loader.reason().isEmpty());
}

void TestSandboxedDecoder::postScriptIsRefused()
{
    // The name claims a PNG while the contents are PostScript. The reason must mention PostScript,
    // so the refusal has to rest on the contents and not on the suffix.
    const QString path = writeFile(QStringLiteral("drawing.png"),
                                   "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n");
    ImageLoader loader;
    QCOMPARE(int(loader.load(path)), int(ImageLoader::Refused));
    QVERIFY(loader.reason().contains(QLatin1String("PostScript")));
}

// Files that crashed, hung or flooded the decoders in this process: through the decoder program
// each ends in a refusal (or a damaged image) within the limits, and this program goes on.
void TestSandboxedDecoder::hostileFilesEndInARefusal_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Given as a file of this suffix; without one, as bytes from the clipboard.
    QTest::addColumn<QString>("suffix");
    // PNG and XCF store their numbers with the highest byte first, so 13 becomes 00 00 00 0d.
    const auto bigEndian = [](quint32 value) {
        QByteArray out(4, '\0');
        qToBigEndian(value, out.data());
        return out;
    };
    // A PNG whose first chunk claims two gigabytes.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The header chunk's length of 13 covers two four-byte sizes and the five bytes after them.
    png +=
        bigEndian(13) + "IHDR" + bigEndian(100) + bigEndian(100) + QByteArray("\x08\x02\0\0\0", 5);
    png += bigEndian(0); // its checksum, wrong
    // Claims 2147483632 bytes of data, and the file ends right after the chunk's name. A reader
    // that reserved the claimed size at once would ask for two gigabytes.
    png += bigEndian(0x7ffffff0) + "IDAT";
    QTest::newRow("png with a chunk of two gigabytes") << png << QString();
    // A JPEG that is nothing but two hundred thousand comments.
    QByteArray jpeg("\xff\xd8", 2);
    const QByteArray comment("\xff\xfe\x00\x0cwhat a day", 12);
    for (int i = 0; i < 200000; ++i)
        jpeg += comment;
    QTest::newRow("jpeg of comments") << jpeg << QString();

    // A GIMP picture of 10 x 10 whose one layer claims 46000 x 46000: its tiles alone would need
    // eight gigabytes.
    const auto xcfString = [&](const QByteArray &text) {
        // XCF counts the closing zero in a string's length, so "huge" is stored as the number 5
        // followed by five bytes.
        return bigEndian(text.size() + 1) + text + '\0';
    };
    QByteArray xcf("gimp xcf file\0", 14);
    xcf += bigEndian(10) + bigEndian(10) + bigEndian(0); // width, height, RGB
    xcf += bigEndian(0) + bigEndian(0);                  // no properties
    // Positions in an XCF file count from its start. The 34 bytes so far, eight for the layer list
    // with its closing zero and four for the empty channel list put the layer at 46.
    const int layerAt = xcf.size() + 8 + 4;              // past the lists of layers and channels
    xcf += bigEndian(quint32(layerAt)) + bigEndian(0);
    xcf += bigEndian(0);
    QByteArray layer = bigEndian(46000) + bigEndian(46000) + bigEndian(1) + xcfString("huge");
    layer += bigEndian(0) + bigEndian(0); // no properties
    // The layer takes 29 bytes up to here and eight more for the two positions added next, so its
    // hierarchy begins at 46 + 29 + 8 = 83.
    const int hierarchyAt = layerAt + layer.size() + 8;
    layer += bigEndian(quint32(hierarchyAt)) + bigEndian(0); // no mask
    // The hierarchy is five numbers of four bytes, which puts the level right behind it at 83 + 20
    // = 103.
    const int levelAt = hierarchyAt + 20;
    // 46000 * 46000 pixels of four bytes come to 8464000000 bytes, although the file itself is
    // tiny.
    layer += bigEndian(46000) + bigEndian(46000) + bigEndian(4) + bigEndian(quint32(levelAt)) +
             bigEndian(0);
    layer += bigEndian(46000) + bigEndian(46000) + bigEndian(0); // a level without tiles
    xcf += layer;
    // Qt reads XCF only through an extra plug-in. Without one the file would be refused as an
    // unknown format, and the row would show nothing about the layer's size.
    if (QImageReader::supportedImageFormats().contains("xcf"))
        QTest::newRow("xcf with a layer far larger than the picture") << xcf << "xcf";

    // An icon whose only entry says 256 x 256 and holds a PNG of 40000 x 6000.
    QByteArray inner("\x89PNG\r\n\x1a\n", 8);
    inner += bigEndian(13) + "IHDR" + bigEndian(40000) + bigEndian(6000) +
             QByteArray("\x10\x06\0\0\0", 5) + bigEndian(0);
    // qCompress puts a four-byte length of its own before the zlib stream, and PNG does not want
    // it there. The 4096 bytes inside are far fewer than a picture of 40000 x 6000 needs.
    const QByteArray rows = qCompress(QByteArray(4096, '\0')).mid(4);
    inner += bigEndian(quint32(rows.size())) + "IDAT" + rows + bigEndian(0);
    QByteArray ico("\0\0\1\0\1\0", 6);
    // In an icon's entry a width or height of 0 stands for 256, the largest size the single byte
    // can express.
    ico += QByteArray("\0\0\0\0\1\0\x20\0", 8);
    QByteArray sizeAndOffset(8, '\0');
    // Icons store numbers with the lowest byte first, unlike the PNG inside. The data begins at
    // 22: six bytes of header, eight of the entry so far and these eight.
    qToLittleEndian(quint32(inner.size()), sizeAndOffset.data());
    qToLittleEndian(quint32(22), sizeAndOffset.data() + 4);
    ico += sizeAndOffset + inner;
    QTest::newRow("icon holding a PNG of 40000 x 6000") << ico << "ico";
}

void TestSandboxedDecoder::hostileFilesEndInARefusal()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, suffix);
    ImageLoader loader;
    loader.setTimeout(3000);
    QElapsedTimer clock;
    clock.start();
    // Rows without a suffix go in as bytes and the others as a file, so both ways into the loader
    // meet hostile input.
    const ImageLoader::Status status =
        suffix.isEmpty() ? loader.loadData(bytes)
                         : loader.load(writeFile(QStringLiteral("hostile.") + suffix, bytes));
    // Any status but Opened will do, since a decoder may salvage part of a damaged picture. A
    // reason has to be given either way.
    QVERIFY2(status != ImageLoader::Opened, qPrintable(loader.reason()));
    QVERIFY(!loader.reason().isEmpty());
    QVERIFY2(clock.elapsed() < 10000, "the timeout did not stop the decoder");
}

QTEST_MAIN(TestSandboxedDecoder)
#include "tst_sandboxeddecoder.moc"
