// PNG files are written at the set zlib level (3 unless changed), and an opaque image without an
// alpha channel; either way the pixels read back exactly.

#include "Fixtures.h"
#include "ImageFile.h"

#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Grain over smooth colours, with an alpha that changes from pixel to pixel when `translucent`.
QImage grainyPhoto(QImage::Format format, bool translucent)
{
    // Noise makes neighbouring pixels differ, so an error in single pixels would show in the
    // comparisons.
    PhotoLook look;
    look.grain = 30;
    look.seed = 11;
    const QImage opaque = photo(QSize(120, 80), look);
    // The alpha runs through the whole range: 0 at (0, 0), 7 at (1, 0), 255 at (36, 3), and back
    // to 0 at (36, 4), where 36 * 7 + 4 is 256.
    return translucent ? withAlpha(
                             opaque, [](int x, int y) { return (x * 7 + y) % 256; }, format)
                       : opaque.convertToFormat(format);
}

// Reads with Qt's own reader rather than through ImageFile, so the check does not depend on the
// program's loading code. A failed read gives a null image, which the comparisons then reject.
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
    // The first two rows have a format with an alpha channel but only opaque pixels, and still
    // expect none in the file: the pixels decide, not the format.
    QTest::newRow("opaque, in the document's format")
        << grainyPhoto(QImage::Format_ARGB32_Premultiplied, false) << false;
    QTest::newRow("opaque, straight alpha") << grainyPhoto(QImage::Format_ARGB32, false) << false;
    QTest::newRow("opaque, without alpha") << grainyPhoto(QImage::Format_RGB32, false) << false;
    QTest::newRow("translucent") << grainyPhoto(QImage::Format_ARGB32, true) << true;
}

void TestPngWrite::pixelsReadBackExactly()
{
    QFETCH(QImage, image);
    QFETCH(bool, alphaStored);
    // The level is shared by the whole process, so this also notices a test that left it changed.
    QCOMPARE(ImageFile::pngCompression(), ImageFile::defaultPngCompression);
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    QString error;
    QVERIFY2(ImageFile::write(image, path, &error), qPrintable(error));
    const QImage back = readBack(path);
    QCOMPARE(back.hasAlphaChannel(), alphaStored);
    // QImage's comparison also looks at the format, and the reader picks its own, so both sides
    // are brought to one format first.
    QCOMPARE(back.convertToFormat(QImage::Format_ARGB32),
             image.convertToFormat(QImage::Format_ARGB32));
}

void TestPngWrite::levelReachesTheWriter()
{
    const QImage image = grainyPhoto(QImage::Format_RGB32, false);
    qint64 sizes[2];
    for (int level : {0, 9}) {
        ImageFile::setPngCompression(level);
        const QString path = folder.filePath(QStringLiteral("level%1.png").arg(level));
        QVERIFY(ImageFile::write(image, path));
        // Slot 0 holds the size at level 0, slot 1 the size at level 9.
        sizes[level ? 1 : 0] = QFileInfo(path).size();
        QCOMPARE(readBack(path).convertToFormat(QImage::Format_RGB32), image);
    }
    // Put back for pixelsReadBackExactly(), which expects the default level whatever order the
    // tests run in.
    ImageFile::setPngCompression(ImageFile::defaultPngCompression);
    // Level 0 stores the rows as they are.
    QVERIFY2(sizes[0] > image.width() * image.height() * 3, qPrintable(QString::number(sizes[0])));
    // The stored rows take at least 120 * 80 * 3 = 28800 bytes; a smaller file at level 9 shows
    // that the level reached the encoder and was not merely remembered.
    QVERIFY(sizes[1] < sizes[0]);
}

QTEST_MAIN(TestPngWrite)
#include "tst_pngwrite.moc"
