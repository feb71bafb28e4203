// Photos open upright: a JPEG whose EXIF data says how the camera was held is turned accordingly.

#include "AppTestSupport.h"
#include "JpegExif.h"
#include "MainWindow.h"
#include "PaintWidget.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>

namespace {

const QRgb quarters[] = {qRgb(220, 30, 30), qRgb(30, 60, 220), qRgb(30, 200, 60),
                         qRgb(240, 220, 40)};

// Red top-left, blue top-right, green bottom-left, yellow bottom-right: every turn and mirror
// moves them somewhere else.
QImage quarteredPicture()
{
    QImage picture(64, 32, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, quarters[(x >= 32 ? 1 : 0) + (y >= 16 ? 2 : 0)]);
    return picture;
}

// A JPEG of `picture` with an EXIF block holding only the orientation tag, placed right after the
// start-of-image marker as cameras do.
QByteArray jpegWithOrientation(const QImage &picture, quint16 orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 95);

    QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08", 8);   // big-endian, first directory at 8
    tiff.append("\x00\x01", 2);                         // one entry
    tiff.append("\x01\x12\x00\x03\x00\x00\x00\x01", 8); // Orientation, SHORT, count 1
    tiff.append(char(orientation >> 8)).append(char(orientation & 0xff)).append("\x00\x00", 2);
    tiff.append("\x00\x00\x00\x00", 4); // no next directory
    const QByteArray exif = QByteArray("Exif\x00\x00", 6) + tiff;
    const int length = exif.size() + 2;
    QByteArray segment("\xff\xe1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(exif);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace

class TestExifOrientation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void opensUpright_data();
    void opensUpright();
    void savedPhotoKeepsItsBlockAndStaysUpright();

private:
    QTemporaryDir settingsFolder;
    QTemporaryDir files;
};

void TestExifOrientation::initTestCase()
{
    useTemporarySettings(settingsFolder, QStringLiteral("tst_exiforientation"));
}

void TestExifOrientation::opensUpright_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QTransform>("upright");
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("1: as stored") << 1 << QTransform() << false;
    QTest::newRow("3: upside down") << 3 << QTransform().rotate(180) << false;
    QTest::newRow("6: turned a quarter clockwise") << 6 << QTransform().rotate(90) << false;
    QTest::newRow("8: turned a quarter counter-clockwise")
        << 8 << QTransform().rotate(270) << false;
    QTest::newRow("2: mirrored") << 2 << QTransform() << true;
}

void TestExifOrientation::opensUpright()
{
    QFETCH(int, orientation);
    QFETCH(QTransform, upright);
    QFETCH(bool, mirrored);
    const QImage stored = quarteredPicture();
    const QString path = files.filePath(QStringLiteral("photo-%1.jpg").arg(orientation));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(jpegWithOrientation(stored, quint16(orientation)));
    file.close();

    MainWindow window;
    QVERIFY(window.openFile(path));
    const QImage document = window.activeCanvas()->image();
    QImage expected = stored.transformed(upright);
    if (mirrored)
        expected = expected.mirrored(true, false);
    QCOMPARE(document.size(), expected.size());
    // The middle of each quarter, well away from the blurred edges between them.
    const int w = expected.width();
    const int h = expected.height();
    for (const QPoint &point : {QPoint(w / 4, h / 4), QPoint(3 * w / 4, h / 4),
                                QPoint(w / 4, 3 * h / 4), QPoint(3 * w / 4, 3 * h / 4)}) {
        const QColor got = document.pixelColor(point);
        const QColor want = expected.pixelColor(point);
        const int difference =
            qMax(qAbs(got.red() - want.red()),
                 qMax(qAbs(got.green() - want.green()), qAbs(got.blue() - want.blue())));
        QVERIFY2(difference <= 24, qPrintable(QStringLiteral("at %1,%2: %3 instead of %4")
                                                  .arg(point.x())
                                                  .arg(point.y())
                                                  .arg(got.name(), want.name())));
    }
}

// Ctrl+S on a turned photo: the file keeps its EXIF block, and opens upright again, not turned
// twice.
void TestExifOrientation::savedPhotoKeepsItsBlockAndStaysUpright()
{
    const QString path = files.filePath(QStringLiteral("saved.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(jpegWithOrientation(quarteredPicture(), 6));
    file.close();

    MainWindow window;
    QVERIFY(window.openFile(path));
    QImage changed = window.activeCanvas()->image();
    changed.setPixel(0, 0, qRgb(0, 0, 0));
    window.activeCanvas()->setImage(changed);
    QVERIFY(window.save());

    QVERIFY(!JpegExif::read(path).isEmpty());
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QCOMPARE(reader.transformation(), QImageIOHandler::TransformationNone);
    QCOMPARE(reader.read().size(), QSize(32, 64));
}

QTEST_MAIN(TestExifOrientation)
#include "tst_exiforientation.moc"
