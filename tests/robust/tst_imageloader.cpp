// The loader's decisions, straight from bytes: where the size limits fall, what counts as damaged,
// and that the decoders' warnings still reach the log.

#include "HostileCorpus.h"
#include "ImageDecoder.h"
#include "ImageLoader.h"

#include <QtTest>

namespace {
// Kept at file level because a Qt message handler is a plain function and cannot carry an object
// with it.
QStringList logged;
QtMessageHandler testHandler = nullptr;

// Passes each message on to the handler that was there before, so QtTest still prints what it
// records.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    logged << message;
    if (testHandler)
        testHandler(type, context, message);
}
} // namespace

class TestImageLoader : public QObject
{
    Q_OBJECT
private slots:
    void limitsFallWhereSet_data();
    void limitsFallWhereSet();
    void refusalNamesSizeAndLimit();
    void headersGiveTheSizeWhereDecodersDoNot_data();
    void headersGiveTheSizeWhereDecodersDoNot();
    void contentsOverruleAWrongGuess();
    void truncatedJpegOpensDamagedWithDecoderWords();
    void filesThatEndEarlyAreDamaged_data();
    void filesThatEndEarlyAreDamaged();
    void filesWithoutTheirPixelsAreNotWhole_data();
    void filesWithoutTheirPixelsAreNotWhole();
    void decoderWarningsStillReachTheLog();
    void sharedLimitsReachNewLoaders();
};

// Each refused row breaks one limit only, so a failure tells which check is off. The first row
// sits exactly on both: 100 wide and 100 x 50 = 5000 pixels.
void TestImageLoader::limitsFallWhereSet_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("side");
    QTest::addColumn<qint64>("pixels");
    QTest::addColumn<bool>("opens");
    QTest::newRow("at both limits") << QSize(100, 50) << 100 << qint64(5000) << true;
    // 101 x 10 is 1010 pixels, far under 5000, so only the width can refuse it.
    QTest::newRow("one pixel too wide") << QSize(101, 10) << 100 << qint64(5000) << false;
    QTest::newRow("one pixel too high") << QSize(10, 101) << 100 << qint64(5000) << false;
    // Both sides are under 100, but 80 x 80 = 6400 pixels is more than 5000.
    QTest::newRow("within each side, too many in all")
        << QSize(80, 80) << 100 << qint64(5000) << false;
    QTest::newRow("the defaults") << QSize(300, 200) << ImageLoader::defaultMaximumSide
                                  << ImageLoader::defaultMaximumPixels << true;
}

void TestImageLoader::limitsFallWhereSet()
{
    QFETCH(QSize, size);
    QFETCH(int, side);
    QFETCH(qint64, pixels);
    QFETCH(bool, opens);
    ImageLoader loader;
    loader.setLimits(side, pixels);
    // The picture goes in as PNG bytes with no format named, so the loader has to find the format
    // out itself.
    const auto status = loader.loadData(
        HostileCorpus::encoded(HostileCorpus::testPicture(size.width(), size.height()), "png"));
    QCOMPARE(status, opens ? ImageLoader::Opened : ImageLoader::Refused);
    // A refused picture leaves a null image but still reports the size it declared, which the next
    // check relies on for the refused rows.
    QCOMPARE(loader.image().isNull(), !opens);
    QCOMPARE(loader.declaredSize(), size);
}

// The header alone, without the pixels, is enough to refuse: nothing was decoded.
void TestImageLoader::refusalNamesSizeAndLimit()
{
    ImageLoader loader;
    // The loader has its default limits here. The product of these sides is 7000000000, which does
    // not fit in 32 bits, so the pixel count must be worked out in a wider type.
    QCOMPARE(loader.loadData(HostileCorpus::pngHeaderOnly(100000, 70000)), ImageLoader::Refused);
    QVERIFY2(loader.reason().contains(QLatin1String("100000 x 70000")),
             qPrintable(loader.reason()));
    // The reason has to name both limits, the side and the pixel count, and not only the one that
    // was broken.
    QVERIFY2(loader.reason().contains(QLatin1String("16384")), qPrintable(loader.reason()));
    QVERIFY2(loader.reason().contains(QLatin1String("268435456")), qPrintable(loader.reason()));
}

void TestImageLoader::headersGiveTheSizeWhereDecodersDoNot_data()
{
    QTest::addColumn<QByteArray>("format");
    for (const char *format : {"tga", "pcx", "sgi", "ras"})
        QTest::newRow(format) << QByteArray(format);
}

void TestImageLoader::headersGiveTheSizeWhereDecodersDoNot()
{
    QFETCH(QByteArray, format);
    // These formats come from plugins, so a machine without one skips that row and does not fail
    // it.
    if (!QImageReader::supportedImageFormats().contains(format))
        QSKIP("no decoder for this format is installed (Debian's kimageformat-plugins)");
    ImageLoader loader;
    // The format is named along with the bytes. Both sides, 30000 and 20000, are beyond the
    // default of 16384, so a header read correctly must lead to a refusal.
    QCOMPARE(loader.loadData(HostileCorpus::headerOnly(format, 30000, 20000), format),
             ImageLoader::Refused);
    QCOMPARE(loader.declaredSize(), QSize(30000, 20000));
}

void TestImageLoader::contentsOverruleAWrongGuess()
{
    const QByteArray png = HostileCorpus::encoded(HostileCorpus::testPicture(30, 20), "png");
    ImageLoader loader;
    // The second argument is only a hint: PNG bytes announced as "bmp" still open as PNG.
    QCOMPARE(loader.loadData(png, "bmp"), ImageLoader::Opened);
    QCOMPARE(loader.image().size(), QSize(30, 20));
}

void TestImageLoader::truncatedJpegOpensDamagedWithDecoderWords()
{
    const QByteArray jpeg = HostileCorpus::encoded(HostileCorpus::testPicture(96, 64), "jpeg");
    ImageLoader loader;
    // Half the bytes still give a picture of the full 96 x 64, and the reason carries the
    // decoder's own message. The status alone tells that part of it is missing.
    QCOMPARE(loader.loadData(jpeg.left(jpeg.size() / 2)), ImageLoader::OpenedDamaged);
    QCOMPARE(loader.image().size(), QSize(96, 64));
    QVERIFY2(loader.reason().contains(QLatin1String("JPEG")), qPrintable(loader.reason()));
    // The whole file after a damaged one: nothing carries over.
    QCOMPARE(loader.loadData(jpeg), ImageLoader::Opened);
    QVERIFY(loader.reason().isEmpty());
}

void TestImageLoader::filesThatEndEarlyAreDamaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The status travels as int, because a test column needs a type known to Qt's meta-type
    // system. The slot casts the loader's result the same way.
    QTest::addColumn<int>("status");
    const QImage picture = HostileCorpus::testPicture(40, 30);
    const QByteArray gif = HostileCorpus::gif(picture);
    const QByteArray bmp = HostileCorpus::encoded(picture, "bmp");
    QTest::newRow("gif whole") << gif << int(ImageLoader::Opened);
    // Only the last byte is gone and the pixels are complete, so this counts as whole. Damage is
    // judged by missing pixels, not by a missing end mark.
    QTest::newRow("gif without its trailer") << gif.chopped(1) << int(ImageLoader::Opened);
    QTest::newRow("gif with junk after the picture") << gif + "junk" << int(ImageLoader::Opened);
    QTest::newRow("gif cut in its pixels")
        << gif.left(gif.size() - 100) << int(ImageLoader::OpenedDamaged);
    QTest::newRow("bmp whole") << bmp << int(ImageLoader::Opened);
    QTest::newRow("bmp with bytes to spare")
        << bmp + QByteArray(64, '\0') << int(ImageLoader::Opened);
    // A row of 40 pixels at 3 bytes each takes 120 bytes. That is already a multiple of four, so
    // BMP adds no padding and exactly one row is cut off.
    QTest::newRow("bmp short of one row")
        << bmp.left(bmp.size() - 40 * 3) << int(ImageLoader::OpenedDamaged);
}

void TestImageLoader::filesThatEndEarlyAreDamaged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    ImageLoader loader;
    QCOMPARE(int(loader.loadData(bytes)), status);
    // Holds for the damaged rows as well: the picture keeps its declared size even when its data
    // stops early.
    QCOMPARE(loader.image().size(), QSize(40, 30));
    // The reason must be empty exactly when the status is Opened, so a damaged picture without an
    // explanation fails too.
    QCOMPARE(loader.reason().isEmpty(), status == ImageLoader::Opened);
}

// Headers that declare a large picture with no pixel data behind them: never a whole image.
void TestImageLoader::filesWithoutTheirPixelsAreNotWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Only whole or not whole is told apart. A file without pixels may be refused or opened as
    // damaged, and either result passes.
    QTest::addColumn<bool>("whole");
    // 2000 x 2000 is 4000000 pixels, inside the default limits, so it is not the size that keeps
    // this from being whole. The same size serves the next two rows.
    QTest::newRow("xbm, no bits") << QByteArray("#define a_width 2000\n#define a_height 2000\n"
                                                "static char a_bits[] = {\n};\n")
                                  << false;
    QTest::newRow("radiance hdr, no rows")
        << QByteArray("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2000 +X 2000\n") << false;
    QByteArray rle("BM", 2);
    // BMP numbers are little-endian, so the low byte goes first: 2000 is 0x7D0 and is written as
    // D0 07 00 00.
    const auto put32 = [&rle](quint32 value) {
        for (int i = 0; i < 4; ++i)
            rle.append(char(value >> (8 * i)));
    };
    const auto put16 = [&rle](quint16 value) { rle.append(char(value)).append(char(value >> 8)); };
    put32(0); // file size, unused
    put32(0);
    // The two headers and a palette of 256 four-byte entries come to 1078 bytes, so this offset
    // points just past the palette appended below.
    put32(14 + 40 + 256 * 4); // pixel data offset
    put32(40);
    put32(2000); // width
    put32(2000); // height
    put16(1);
    put16(8); // eight bits a pixel
    put32(1); // run lengths
    put32(0); // image size: none
    put32(0);
    put32(0);
    // The number of palette entries must agree with the 256 * 4 bytes appended below and with the
    // offset above.
    put32(256);
    put32(0);
    rle.append(QByteArray(256 * 4, '\x40'));
    // The length is given because the data starts with a zero byte. Taken as a plain C string it
    // would be empty and nothing would be appended.
    rle.append("\x00\x01", 2); // end of picture at once
    QTest::newRow("bmp run lengths ending at once") << rle << false;
    // The counterpart to the first row: the same format with its bits present must count as whole,
    // so a loader that distrusts every XBM fails.
    QImage mono(64, 16, QImage::Format_Mono);
    mono.fill(1);
    QTest::newRow("xbm, whole") << HostileCorpus::encoded(mono, "xbm") << true;
}

void TestImageLoader::filesWithoutTheirPixelsAreNotWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, whole);
    ImageLoader loader;
    const ImageLoader::Status status = loader.loadData(bytes);
    QVERIFY2((status == ImageLoader::Opened) == whole,
             qPrintable(QStringLiteral("%1: %2").arg(int(status)).arg(loader.reason())));
}

void TestImageLoader::decoderWarningsStillReachTheLog()
{
    const QByteArray jpeg = HostileCorpus::encoded(HostileCorpus::testPicture(96, 64), "jpeg");
    logged.clear();
    // Installed only after the JPEG has been encoded and the list cleared, so nothing but the
    // decoding and the marker below is recorded.
    testHandler = qInstallMessageHandler(recordMessage);
    // In the decoder program, where the decoders run.
    ImageDecoder decoder(ImageLoader::defaultMaximumSide, ImageLoader::defaultMaximumPixels);
    // The picture itself does not matter here, only the warning that half a JPEG makes the decoder
    // give.
    decoder.decodeData(jpeg.left(jpeg.size() / 2));
    // A marker sent after decoding. It reaches the list only if decoding left this handler in
    // place.
    qWarning("after the read");
    // Put back before the checks, because a failing QCOMPARE returns at once and would leave the
    // recorder installed.
    qInstallMessageHandler(testHandler);
    // Exactly one warning from the decoder and then the marker, so a warning that is lost or
    // logged twice both fail.
    QCOMPARE(logged.size(), 2);
    QVERIFY(logged.first().contains(QLatin1String("JPEG")));
    QCOMPARE(logged.last(), QStringLiteral("after the read"));
}

void TestImageLoader::sharedLimitsReachNewLoaders()
{
    // The picture is 50 x 10: its 500 pixels pass the limit of 1000, but its width is over 40.
    ImageLoader::setDefaultLimits(40, 1000);
    ImageLoader small;
    const QByteArray png = HostileCorpus::encoded(HostileCorpus::testPicture(50, 10), "png");
    QCOMPARE(small.loadData(png), ImageLoader::Refused);
    ImageLoader::setDefaultLimits(ImageLoader::defaultMaximumSide,
                                  ImageLoader::defaultMaximumPixels);
    ImageLoader large;
    // The same bytes now open, so the refusal came from the shared limits and not from the data.
    QCOMPARE(large.loadData(png), ImageLoader::Opened);
}

// The loader works on bytes and QImage alone, so the program runs without a display.
QTEST_GUILESS_MAIN(TestImageLoader)
#include "tst_imageloader.moc"
