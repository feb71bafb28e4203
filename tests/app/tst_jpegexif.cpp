// A saved JPEG keeps the EXIF block of the photo it was opened from, with the orientation set to
// normal because the document's pixels are upright already; broken blocks give nothing.

#include "ImageFile.h"
#include "JpegExif.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QByteArray soi("\xff\xd8", 2);

// Appends TIFF numbers in the block's byte order.
class TiffWriter
{
public:
    explicit TiffWriter(bool little) : little(little) {}
    // 0x0112 becomes 12 01 in little-endian and 01 12 in big-endian order. Returning the writer
    // lets a directory entry be written as one chain.
    TiffWriter &u16(quint16 value)
    {
        const char low = char(value & 0xff), high = char(value >> 8);
        bytes.append(little ? low : high).append(little ? high : low);
        return *this;
    }
    // The halves have to follow the byte order as well: 8 becomes 08 00 00 00 or 00 00 00 08.
    TiffWriter &u32(quint32 value)
    {
        return little ? u16(quint16(value)).u16(quint16(value >> 16))
                      : u16(quint16(value >> 16)).u16(quint16(value));
    }
    QByteArray bytes;

private:
    bool little;
};

// An EXIF block as a camera writes it: the first directory holds Make "TestCam" and the
// orientation and links to the thumbnail's directory, unless `linked` is false.
QByteArray cameraExif(bool little, quint16 orientation, bool linked = true)
{
    TiffWriter tiff(little);
    tiff.bytes = little ? "II" : "MM";
    // Offsets count from the byte order mark, not from "Exif". The header takes 8 bytes, the entry
    // count 2 and each entry 12, so the entries start at 10 and 22, the link to the next directory
    // at 34, the Make text at 38 and the thumbnail's directory at 46. Adding an entry moves
    // everything behind it.
    tiff.u16(42).u32(8);
    tiff.u16(2);
    tiff.u16(0x010f).u16(2).u32(8).u32(38); // Make, ASCII, 8 bytes at 38
    // A SHORT fills only the first two bytes of the four-byte value field in either byte order;
    // the zero pads the rest.
    tiff.u16(0x0112).u16(3).u32(1).u16(orientation).u16(0);
    // Without the link the thumbnail's directory is still written, so both variants have the same
    // length and differ only in these four bytes.
    tiff.u32(linked ? 46 : 0);
    // The explicit length keeps the terminating zero that the count of 8 includes.
    tiff.bytes.append("TestCam\0", 8);
    tiff.u16(1).u16(0x0103).u16(3).u32(1).u16(6).u16(0).u32(0); // the thumbnail is a JPEG
    return QByteArray("Exif\0\0", 6) + tiff.bytes;
}

// The length field counts its own two bytes but not the marker: a payload of 70 bytes gives 72,
// stored as 00 48. It has 16 bits, so the payload may be at most 65533 bytes.
QByteArray segment(uchar marker, const QByteArray &payload)
{
    const int length = payload.size() + 2;
    QByteArray bytes;
    bytes.append(char(0xff)).append(char(marker));
    bytes.append(char(length >> 8)).append(char(length & 0xff));
    return bytes + payload;
}

// Red over blue, so that a turn shows.
QImage picture()
{
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(220, 20, 20));
    return image;
}

// Qt's JPEG of the picture: start of image, a JFIF segment, then the rest.
QByteArray plainJpeg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture().save(&buffer, "JPEG", 90);
    return bytes;
}

// Expects the JFIF segment directly after the start of image. Its length is at bytes 4 and 5, high
// byte first, and counts from there: a length of 16 ends at 20. Without the uchar casts a byte
// above 0x7f could turn negative.
int jfifEnd(const QByteArray &jpeg)
{
    return 4 + ((uchar(jpeg[4]) << 8) | uchar(jpeg[5]));
}

QByteArray withoutJfif(const QByteArray &jpeg)
{
    return soi + jpeg.mid(jfifEnd(jpeg));
}

// A camera's photo: the EXIF segment right after the start of image.
QByteArray cameraJpeg(const QByteArray &exif)
{
    // mid(2) drops the start of image that withoutJfif() put in front, which would otherwise
    // appear twice.
    return soi + segment(0xe1, exif) + withoutJfif(plainJpeg()).mid(2);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both ways in: from a file and from bytes.
QByteArray readBoth(const QTemporaryDir &folder, const QByteArray &jpeg)
{
    const QString path = folder.filePath(QStringLiteral("input.jpg"));
    // Trouble is returned as a text that is neither empty nor an EXIF block, so the caller's
    // compare fails and prints it.
    if (!writeFile(path, jpeg))
        return QByteArrayLiteral("unwritable");
    const QByteArray fromFile = JpegExif::read(path);
    return fromFile == JpegExif::fromJpeg(jpeg) ? fromFile : QByteArrayLiteral("the two differ");
}
} // namespace

class TestJpegExif : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readsTheBlockUpright_data();
    void readsTheBlockUpright();
    void savedJpegKeepsTheCameraDataUpright_data();
    void savedJpegKeepsTheCameraDataUpright();
    void otherFormatsIgnoreTheBlock();
    void insertedWhereReadersLook_data();
    void insertedWhereReadersLook();
    void insertionRefused_data();
    void insertionRefused();
    void brokenInputsGiveNothing_data();
    void brokenInputsGiveNothing();
    void everyCutOfTheHeaderGivesNothing();

private:
    QTemporaryDir folder;
};

void TestJpegExif::initTestCase()
{
    QVERIFY(folder.isValid());
}

void TestJpegExif::readsTheBlockUpright_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QByteArray>("expected");
    for (bool little : {true, false}) {
        const char *order = little ? "little-endian" : "big-endian";
        // The expected result has orientation 1 and no link to the thumbnail. Even the row that
        // starts with orientation 1 therefore has to change, since its input is linked.
        const QByteArray upright = cameraExif(little, 1, false);
        for (int orientation : {6, 3, 8, 1})
            QTest::addRow("%s, orientation %d", order, orientation)
                << cameraJpeg(cameraExif(little, quint16(orientation))) << upright;
        const QByteArray plain = plainJpeg();
        QTest::addRow("%s, after a JFIF segment", order)
            << plain.left(jfifEnd(plain)) + segment(0xe1, cameraExif(little, 6)) +
                   plain.mid(jfifEnd(plain))
            << upright;
    }
    const QByteArray upright = cameraExif(true, 1, false);
    // XMP uses the same marker as EXIF, so the reader has to look at the identifier and go on to
    // the next segment.
    QTest::newRow("after an XMP segment")
        << soi + segment(0xe1, "http://ns.adobe.com/xap/1.0/\0<x/>") +
               cameraJpeg(cameraExif(true, 6)).mid(2)
        << upright;
    // mid(3) starts at the marker's second byte, so the file reads ff ff ff e1 after the start of
    // image: two fill bytes, then the marker.
    QTest::newRow("with fill bytes before the marker")
        << soi + QByteArray("\xff\xff\xff", 3) + cameraJpeg(cameraExif(true, 6)).mid(3) << upright;
    // The orientation entry starts at 6 + 22 = 28 in the block, and its type follows the two-byte
    // tag at 30. In little-endian order the value field reads 6 as a LONG too. The expected block
    // has a SHORT again, so the type must be rewritten along with the value.
    QTest::newRow("an orientation written as a LONG")
        << cameraJpeg(cameraExif(true, 6).replace(30, 2, QByteArray("\x04\x00", 2))) << upright;
    QTest::newRow("no EXIF") << plainJpeg() << QByteArray();
}

void TestJpegExif::readsTheBlockUpright()
{
    QFETCH(QByteArray, jpeg);
    QTEST(readBoth(folder, jpeg), "expected");
}

void TestJpegExif::savedJpegKeepsTheCameraDataUpright_data()
{
    QTest::addColumn<bool>("little");
    QTest::newRow("little-endian") << true;
    QTest::newRow("big-endian") << false;
}

// Open a photo taken with the camera held sideways, save it with its block: Qt no longer turns
// the saved file, and the camera's data are still there.
void TestJpegExif::savedJpegKeepsTheCameraDataUpright()
{
    QFETCH(bool, little);
    const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
    QVERIFY(writeFile(photo, cameraJpeg(cameraExif(little, 6))));
    QImageReader original(photo);
    // Shows that Qt does see the orientation in the handmade photo; otherwise the check on the
    // saved file would prove nothing.
    QCOMPARE(original.transformation(), QImageIOHandler::TransformationRotate90);
    original.setAutoTransform(true);
    const QImage upright = original.read();
    QCOMPARE(upright.size(), QSize(32, 48));

    const QByteArray exif = JpegExif::read(photo);
    QVERIFY(exif.contains("TestCam"));
    const QString saved = folder.filePath(QStringLiteral("saved.jpg"));
    QString reason;
    QVERIFY2(ImageFile::write(upright, saved, &reason, nullptr, exif), qPrintable(reason));

    QImageReader reread(saved);
    QCOMPARE(reread.transformation(), QImageIOHandler::TransformationNone);
    reread.setAutoTransform(true);
    QCOMPARE(reread.read().size(), QSize(32, 48));
    // The block was already upright and unlinked when it was saved, so reading it again must not
    // alter a byte.
    QCOMPARE(JpegExif::read(saved), exif);
    // Start of image, Qt's JFIF segment, then the camera's block.
    const QByteArray bytes = contents(saved);
    // Two bytes of start marker, two of segment marker and two of length come before the
    // identifier.
    QCOMPARE(bytes.mid(6, 4), QByteArray("JFIF"));
    QCOMPARE(bytes.mid(jfifEnd(bytes), 2), QByteArray("\xff\xe1"));
}

void TestJpegExif::otherFormatsIgnoreTheBlock()
{
    const QString plain = folder.filePath(QStringLiteral("plain.png"));
    const QString given = folder.filePath(QStringLiteral("given.png"));
    QVERIFY(ImageFile::write(picture(), plain));
    QVERIFY(ImageFile::write(picture(), given, nullptr, nullptr, cameraExif(true, 1)));
    // Identical bytes show that the block left no trace in the PNG.
    QCOMPARE(contents(given), contents(plain));
}

void TestJpegExif::insertedWhereReadersLook_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QByteArray>("exif");
    QTest::addColumn<int>("at");
    const QByteArray plain = plainJpeg();
    // Already in the form that reading returns, so the test can compare what it reads back with
    // this same block.
    const QByteArray exif = cameraExif(false, 1, false);
    QTest::newRow("after the JFIF segment") << plain << exif << jfifEnd(plain);
    QTest::newRow("right after the start of image") << withoutJfif(plain) << exif << 2;
    // Padded to 65533 bytes, which makes the length field 0xffff, the highest it can hold.
    QTest::newRow("the largest block a segment holds")
        << plain << exif + QByteArray(0xffff - 2 - exif.size(), '\0') << jfifEnd(plain);
}

void TestJpegExif::insertedWhereReadersLook()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(QByteArray, exif);
    QFETCH(int, at);
    const QByteArray result = JpegExif::inserted(jpeg, exif);
    QCOMPARE(result, jpeg.left(at) + segment(0xe1, exif) + jpeg.mid(at));
    QCOMPARE(JpegExif::fromJpeg(result), exif);
    // The picture has to remain decodable with the new segment in place.
    QVERIFY(!QImage::fromData(result).isNull());
}

void TestJpegExif::insertionRefused_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QByteArray>("exif");
    const QByteArray plain = plainJpeg();
    const QByteArray exif = cameraExif(true, 1);
    QTest::newRow("no block") << plain << QByteArray();
    QTest::newRow("not an EXIF block") << plain << QByteArray("http://ns.adobe.com/xap/1.0/\0");
    // One byte more than the largest block: 65534 plus 2 gives 65536, which no longer fits in 16
    // bits.
    QTest::newRow("too large for a segment")
        << plain << exif + QByteArray(0xffff - 1 - exif.size(), '\0');
    QTest::newRow("not a JPEG") << QByteArray("\x89PNG\r\n\x1a\n", 8) << exif;
}

// A refusal hands back the JPEG unchanged, not an empty array, so a caller can write the result
// either way.
void TestJpegExif::insertionRefused()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(QByteArray, exif);
    QCOMPARE(JpegExif::inserted(jpeg, exif), jpeg);
}

void TestJpegExif::brokenInputsGiveNothing_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    const QByteArray exif = cameraExif(true, 6);
    const QByteArray rest = withoutJfif(plainJpeg()).mid(2);
    const auto withBlock = [&rest](const QByteArray &block) {
        return soi + segment(0xe1, block) + rest;
    };
    // Replaces as many bytes as it is given, so everything behind stays in place. Positions count
    // from "Exif", 6 more than the TIFF offsets: byte order at 6, the number 42 at 8, the
    // directory's offset at 10 and the entry count at 14.
    const auto patched = [&exif](int at, const QByteArray &bytes) {
        return QByteArray(exif).replace(at, bytes.size(), bytes);
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QTest::newRow("only the start of image") << soi;
    QTest::newRow("no marker after the start of image") << soi + QByteArray("garbage");
    QTest::newRow("a segment longer than the file")
        << soi + QByteArray("\xff\xe1\xff\xff", 4) + exif;
    // A length of 1 does not even cover the length field itself.
    QTest::newRow("a segment length below two") << soi + QByteArray("\xff\xe1\x00\x01", 4) + exif;
    QTest::newRow("the EXIF header cut short") << soi + segment(0xe1, "Exif\0");
    QTest::newRow("an unknown byte order") << withBlock(patched(6, "XX"));
    QTest::newRow("not TIFF") << withBlock(patched(8, QByteArray("\x2b\x00", 2)));
    // Leaves 6 of the 8 header bytes after the "Exif" identifier.
    QTest::newRow("no room for the TIFF header") << withBlock(exif.left(12));
    // The offset reads 0xfffffff0, so close to the 32-bit limit that adding 16 in 32 bits would
    // wrap to 0 and seem to lie inside the block.
    QTest::newRow("the directory beyond the block")
        << withBlock(patched(10, QByteArray("\xf0\xff\xff\xff", 4)));
    QTest::newRow("the directory inside the header")
        << withBlock(patched(10, QByteArray("\x04\x00\x00\x00", 4)));
    // 65535 entries of 12 bytes would need 786420 bytes.
    QTest::newRow("more entries than the block holds")
        << withBlock(patched(14, QByteArray("\xff\xff", 2)));
    // The block itself is sound but follows the complete picture, so the search must not run on
    // past the image data.
    QTest::newRow("EXIF only after the image data") << plainJpeg() + segment(0xe1, exif);
    QByteArray comments;
    // Each empty comment is a valid segment of four bytes, so only their number speaks against
    // this file.
    for (int i = 0; i < 2000; ++i)
        comments += segment(0xfe, QByteArray());
    QTest::newRow("more segments before it than any photo has")
        << soi + comments + segment(0xe1, exif) + rest;
}

void TestJpegExif::brokenInputsGiveNothing()
{
    QFETCH(QByteArray, jpeg);
    QCOMPARE(readBoth(folder, jpeg), QByteArray());
}

// A file cut anywhere before the end of its EXIF segment gives nothing, and no read goes past
// the end (the sanitizer builds would tell).
void TestJpegExif::everyCutOfTheHeaderGivesNothing()
{
    for (bool little : {true, false}) {
        const QByteArray exif = cameraExif(little, 6);
        const QByteArray jpeg = cameraJpeg(exif);
        // Start of image, then the marker and length, then the block.
        const int segmentEnd = 2 + 4 + exif.size();
        for (int length = 0; length < segmentEnd; ++length)
            QVERIFY2(JpegExif::fromJpeg(jpeg.left(length)).isEmpty(),
                     qPrintable(QStringLiteral("cut at %1").arg(length)));
        // The counterpart to the loop: one byte more than the longest cut completes the segment,
        // and the block is found although no image data follows.
        QCOMPARE(JpegExif::fromJpeg(jpeg.left(segmentEnd)), cameraExif(little, 1, false));
    }
}

QTEST_GUILESS_MAIN(TestJpegExif)
#include "tst_jpegexif.moc"
