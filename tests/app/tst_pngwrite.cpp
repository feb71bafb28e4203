// PNG files are written at the set zlib level (3 unless changed), and an opaque image without an
// alpha channel; either way the pixels read back exactly.

#include "ImageFile.h"

#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QImage photo(QImage::Format format, bool translucent)
{
    QImage image(120, 80, QImage::Format_ARGB32);
    // The fixed seed gives the same grain on each call, so rows differ only in format and alpha.
    QRandomGenerator grain(11);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int(grain.bounded(30));
            // Red can reach 238 + 29 = 267 and green 237 + 29 = 266, so both are capped at 255;
            // blue ends at 119 and needs no cap.
            image.setPixel(x, y,
                           qRgba(qMin(255, x * 2 + noise), qMin(255, y * 3 + noise), 90 + noise,
                                 translucent ? (x * 7 + y) % 256 : 255));
        }
    // Painted in one format and converted last, so the opaque rows all start from the same
    // colours.
    return image.convertToFormat(format);
}

QImage readBack(const QString &path)
{
    QImageReader reader(path);
    return reader.read();
}
} // namespace

class TestPngWrite : public QObject
{
    Q_OBJECT
private slots:
    void pixelsReadBackExactly_data();
    void pixelsReadBackExactly();
    void levelReachesTheWriter();

private:
    QTemporaryDir folder;
};

void TestPngWrite::pixelsReadBackExactly_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("alphaStored");
    QTest::newRow("opaque, in the document's format")
        << photo(QImage::Format_ARGB32_Premultiplied, false) << false;
    QTest::newRow("opaque, straight alpha") << photo(QImage::Format_ARGB32, false) << false;
    QTest::newRow("opaque, without alpha") << photo(QImage::Format_RGB32, false) << false;
    // Uses straight alpha because premultiplying rounds the colours of faint pixels.
    QTest::newRow("translucent") << photo(QImage::Format_ARGB32, true) << true;
}

void TestPngWrite::pixelsReadBackExactly()
{
    QFETCH(QImage, image);
    QFETCH(bool, alphaStored);
    // The level is global to the process, so this makes sure that the rows run at the default.
    QCOMPARE(ImageFile::pngCompression(), ImageFile::defaultPngCompression);
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    QString error;
    QVERIFY2(ImageFile::write(image, path, &error), qPrintable(error));
    const QImage back = readBack(path);
    // The opaque rows include formats with an alpha channel, so the writer has to look at the
    // pixels and not only at the format.
    QCOMPARE(back.hasAlphaChannel(), alphaStored);
    // Both sides are brought to one format, since the file may be read back in another than it was
    // written from.
    QCOMPARE(back.convertToFormat(QImage::Format_ARGB32),
             image.convertToFormat(QImage::Format_ARGB32));
}

void TestPngWrite::levelReachesTheWriter()
{
    const QImage image = photo(QImage::Format_RGB32, false);
    // Index 0 holds the file size at level 0 and index 1 the one at level 9. The raw pixels take
    // 120 x 80 x 3 = 28800 bytes, the bound for the first.
    qint64 sizes[2];
    for (int level : {0, 9}) {
        ImageFile::setPngCompression(level);
        const QString path = folder.filePath(QStringLiteral("level%1.png").arg(level));
        QVERIFY(ImageFile::write(image, path));
        sizes[level ? 1 : 0] = QFileInfo(path).size();
        QCOMPARE(readBack(path).convertToFormat(QImage::Format_RGB32), image);
    }
    // Restores the shared level that the other test expects.
    ImageFile::setPngCompression(ImageFile::defaultPngCompression);
    // Level 0 stores the rows as they are.
    QVERIFY2(sizes[0] > image.width() * image.height() * 3, qPrintable(QString::number(sizes[0])));
    // Together with the bound above, this shows that the level was really used: a writer ignoring
    // it would give two files of equal size.
    QVERIFY(sizes[1] < sizes[0]);
}

QTEST_MAIN(TestPngWrite)
#include "tst_pngwrite.moc"
