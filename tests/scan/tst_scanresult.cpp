// Reading the picture a scan left behind: only a regular file reaches the decoders, under the
// limits of Open.

#include "scan/ScanTestSupport.h"

#include "ImageLoader.h"
#include "OperationProgress.h"
#include "ScanResultReader.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Makes the contents of a file in memory, so that a test can cut them short or store them under a
// name of another format. The buffer writes straight into the byte array, which is declared first
// and so outlives it.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// The pixels of a new QImage are uninitialised until it is filled; RGB32 has no transparency, so
// the colour reads back exactly as qRgb(255, 0, 0).
QImage redPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
}

} // namespace

// The three tests cover the four outcomes of read(): Read, ReadDamaged, Refused and Cancelled.
// They need no helper and use ScanSandbox merely for writing files.
class TestScanResult : public QObject
{
    Q_OBJECT
private slots:
    void readsPicture_data();
    void readsPicture();
    void refusesWhatIsNotAPicture_data();
    void refusesWhatIsNotAPicture();
    void cancelledReadingGivesNoPicture();
};

void TestScanResult::readsPicture_data()
{
    QTest::addColumn<QByteArray>("contents");
    // Stored as int, which spares the enum a meta-type declaration.
    QTest::addColumn<int>("status");
    const QByteArray bmp = encoded(redPicture(40, 30), "BMP");
    QTest::newRow("bitmap") << bmp << int(ScanResultReader::Read);
    // The name says BMP; the contents decide.
    QTest::newRow("PNG under the bitmap's name")
        << encoded(redPicture(40, 30), "PNG") << int(ScanResultReader::Read);
    QTest::newRow("bitmap cut short")
        << bmp.left(bmp.size() / 2) << int(ScanResultReader::ReadDamaged);
}

void TestScanResult::readsPicture()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, status);
    QTemporaryDir folder;
    const QString path = folder.filePath("FROM_SCANNER.bmp");
    ScanSandbox::writeFile(path, contents);
    ScanResultReader reader;
    QCOMPARE(int(reader.read(path)), status);
    // Holds for the damaged row too: the size comes from the header, which the first half of the
    // file contains, so a damaged picture keeps its full size.
    QCOMPARE(reader.image().size(), QSize(40, 30));
    // The bottom row comes first in a bitmap, so it is there even when the file is cut short.
    QCOMPARE(reader.image().pixel(0, 29), qRgb(255, 0, 0));
    // Checks both directions: a clean read gives no reason, and a damaged one has to give one
    // although it also gives a picture.
    QCOMPARE(reader.reason().isEmpty(), status == ScanResultReader::Read);
}

// Each row names a kind of thing to put at the result's path and a part of the reason expected for
// it.
void TestScanResult::refusesWhatIsNotAPicture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("nothing") << "nothing"
                             << "left no picture";
    QTest::newRow("link to a picture") << "link"
                                       << "symbolic link";
    QTest::newRow("link to nothing") << "dangling link"
                                     << "symbolic link";
    // Opened plainly, a FIFO waits for a writer that never comes.
    QTest::newRow("FIFO") << "fifo"
                          << "not a regular file";
    QTest::newRow("folder") << "folder"
                            << "not a regular file";
    QTest::newRow("empty file") << "empty"
                                << "empty";
    QTest::newRow("not a picture") << "text"
                                   << "";
    // The reason quotes the real size, so a user can compare it with the limits.
    QTest::newRow("larger than Open allows") << "large"
                                             << "The image is 400 x 300 pixels";
}

void TestScanResult::refusesWhatIsNotAPicture()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath("FROM_SCANNER.bmp");
    const QString picture = folder.filePath("picture.bmp");
    // A valid picture lies next to the result's path. If the reader followed the link to it, it
    // would return an image and the test would fail.
    ScanSandbox::writeFile(picture, encoded(redPicture(400, 300), "BMP"));
    // The kind "nothing" matches no branch, so the path stays empty.
    if (kind == "link")
        QVERIFY(QFile::link(picture, path));
    else if (kind == "dangling link")
        QVERIFY(QFile::link(folder.filePath("gone.bmp"), path));
    else if (kind == "fifo")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "folder")
        QVERIFY(QDir(folder.path()).mkdir("FROM_SCANNER.bmp"));
    else if (kind == "empty")
        ScanSandbox::writeFile(path, QByteArray());
    else if (kind == "text")
        ScanSandbox::writeFile(path, "not a picture\n");
    else if (kind == "large")
        QVERIFY(QFile::rename(picture, path));

    // The limits of Open, as the settings set them.
    const int side = ImageLoader::defaultMaximumSideLimit();
    const qint64 pixels = ImageLoader::defaultMaximumPixelsLimit();
    // 400 x 300 breaks both limits: 400 is more than 200 on a side, and 120000 pixels are more
    // than 40000.
    if (kind == "large")
        ImageLoader::setDefaultLimits(200, 200 * 200);
    ScanResultReader reader;
    const ScanResultReader::Status status = reader.read(path);
    // The limits are shared by the whole process, and a failing check leaves the function at once.
    // They are therefore put back before the first check, so that later tests do not run with the
    // small ones.
    ImageLoader::setDefaultLimits(side, pixels);

    QCOMPARE(status, ScanResultReader::Refused);
    QVERIFY(reader.image().isNull());
    QVERIFY(!reader.reason().isEmpty());
    QVERIFY2(reader.reason().contains(reason), qPrintable(reader.reason()));
}

// The file is as good as the bitmap in readsPicture, so the cancelled progress is the sole cause
// of the missing image.
void TestScanResult::cancelledReadingGivesNoPicture()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("FROM_SCANNER.bmp");
    ScanSandbox::writeFile(path, encoded(redPicture(40, 30), "BMP"));
    OperationProgress progress;
    // Cancelled before reading starts, which makes the result independent of how fast the file is
    // read.
    progress.cancel();
    ScanResultReader reader;
    QCOMPARE(reader.read(path, &progress), ScanResultReader::Cancelled);
    QVERIFY(reader.image().isNull());
}

QTEST_MAIN(TestScanResult)
#include "tst_scanresult.moc"
