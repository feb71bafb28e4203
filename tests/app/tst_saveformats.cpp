/*
 * Saves small generated pictures through ImageFile, reads them back with Qt and compares pixels,
 * palettes or file sizes. The round-trip rows are built from SaveFileNames::formats(), so a format
 * added there is tested without a change here. Compression options are set through static
 * ImageFile calls and outlast the test that set them, so cleanup() puts defaults back between
 * tests. The last test drives the options dialog and follows an accepted value into Settings,
 * ImageFile and QSettings, and checks that a cancelled one is dropped.
 */
#include "Fixtures.h"
#include "FormatOptionsDialog.h"
#include "ImageFile.h"
#include "SaveFileNames.h"
#include "Settings.h"

#include "AppTestSupport.h"

#include <QComboBox>
#include <QFileInfo>
#include <QImageReader>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Blocks of 8 x 8 pixels of one colour each, so lossy encoders have flat areas to keep.
QImage blocks(bool transparent, int kind)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Blocks are numbered row by row, 0 to 15: the pixel at x = 10, y = 9 gives 1 + 4 * 1
            // = 5, the block made transparent below.
            const int block = x / 8 + 4 * (y / 8);
            // Red alone differs for each block (0, 16, ... 240), so kind 0 has 16 distinct
            // colours, few enough for a palette. Kind 1 is grey only and kind 2 pure black and
            // white, for formats that can hold no more than that.
            QRgb colour = qRgb(block * 16, 255 - block * 12, (block * 40) % 256);
            if (kind == 1)
                colour = qRgb(block * 16, block * 16, block * 16);
            else if (kind == 2)
                colour = block % 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            if (transparent && block == 5)
                colour = qRgba(0, 0, 0, 0);
            image.setPixel(x, y, colour);
        }
    // Every pixel is either opaque or fully transparent black, so premultiplying changes no value
    // and a lossless format can be held to a difference of 0.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The largest difference of any channel of any pixel, or with `mean` the mean difference.
int difference(const QImage &a, const QImage &b, bool mean = false)
{
    // Files may come back indexed, grey or mono; one common format makes the channel values
    // comparable. The loops follow the size of `a`, so `b` must be at least as large.
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    qint64 sum = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            // A transparent pixel has no colour to compare.
            if (qAlpha(p) == 0 && qAlpha(q) == 0)
                continue;
            const int most =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            worst = std::max(worst, most);
            sum += most;
        }
    // The mean is taken over the whole picture, skipped transparent pixels included as 0, and is
    // cut to an integer: 10.9 counts as 10. An empty picture would divide by zero.
    return mean ? int(sum / (qint64(left.width()) * left.height())) : worst;
}

// Callers get only a size, so the reason for a failed write goes to the test log. QFileInfo gives
// 0 when there is no file at the path.
qint64 writtenSize(const QImage &image, const QString &path)
{
    QString reason;
    if (!ImageFile::write(image, path, &reason))
        qWarning("%s", qPrintable(reason));
    return QFileInfo(path).size();
}
} // namespace

class TestSaveFormats : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pngComesFirstAndEpsNever();
    void everyFormatRoundTrips_data();
    void everyFormatRoundTrips();
    void optionsReachTheWriter_data();
    void optionsReachTheWriter();
    void fewColoursArePalettes_data();
    void fewColoursArePalettes();
    void optionsDialogRemembersPerFormat();

private:
    // Both folders last as long as the test object and are shared by its tests, which is why each
    // test uses file names of its own.
    QTemporaryDir home;
    QTemporaryDir folder;
};

void TestSaveFormats::initTestCase()
{
    useTemporarySettings(home, QStringLiteral("tst_saveformats"));
    QVERIFY(folder.isValid());
}

// Qt Test calls this after every test function and every data row, so the deflate row or a PNG
// level of 9 does not carry over into what runs next.
void TestSaveFormats::cleanup()
{
    ImageFile::setJpegQuality(ImageFile::defaultJpegQuality);
    ImageFile::setPngCompression(ImageFile::defaultPngCompression);
    ImageFile::setTiffCompression(ImageFile::defaultTiffCompression);
}

void TestSaveFormats::pngComesFirstAndEpsNever()
{
    const QStringList filters = SaveFileNames::filters();
    QCOMPARE(filters.first(), QStringLiteral("PNG image (*.png)"));
    QCOMPARE(filters.last(), QStringLiteral("All Files (*)"));
    QVERIFY(!filters.join(' ').contains("eps", Qt::CaseInsensitive));
    QVERIFY(filters.contains("GIF image (*.gif)"));
    QVERIFY(!ImageFile::canWrite("picture.eps"));
}

void TestSaveFormats::everyFormatRoundTrips_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("tolerance");
    for (const SaveFileNames::Format &format : SaveFileNames::formats()) {
        const QString suffix = format.suffixes.first();
        const bool mono = suffix == "pbm" || suffix == "xbm" || suffix == "wbmp";
        // Each format gets the richest picture it can hold: black and white for the mono ones,
        // greys for pgm, colours for the rest. Tolerance is 10 only for a lossy format with the
        // colour picture; a limited picture must come back exact.
        const int kind = mono ? 2 : suffix == "pgm" ? 1 : 0;
        QTest::newRow(qPrintable(suffix))
            << suffix << format.holdsTransparency << kind << (format.lossless || kind ? 0 : 10);
    }
    QTest::newRow("tiff, deflate") << "tiff" << true << 0 << 0;
}

void TestSaveFormats::everyFormatRoundTrips()
{
    QFETCH(QString, suffix);
    QFETCH(bool, transparent);
    QFETCH(int, kind);
    QFETCH(int, tolerance);
    // The row's name selects the compression, so renaming the row would quietly turn it into a
    // second plain TIFF test.
    if (QByteArray(QTest::currentDataTag()).contains("deflate"))
        ImageFile::setTiffCompression("deflate");
    const QImage image = blocks(transparent, kind);
    const QString path = folder.filePath(QStringLiteral("round.") + suffix);
    QString reason;
    QVERIFY2(ImageFile::write(image, path, &reason), qPrintable(reason));
    QImageReader reader(path);
    const QImage back = reader.read();
    QVERIFY2(!back.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(back.size(), image.size());
    // Tolerance also picks the measure: at 0 the worst channel of any pixel must match exactly,
    // while lossy formats are judged by the mean, since single pixels at block edges may be far
    // off.
    QVERIFY2(difference(image, back, tolerance > 0) <= tolerance,
             qPrintable(QString::number(difference(image, back, tolerance > 0))));
}

void TestSaveFormats::optionsReachTheWriter_data()
{
    // "larger" and "smaller" refer to the expected file, not the number: PNG level 0 stands under
    // larger because it compresses least. The values are strings so that numbers and TIFF
    // compression names share the columns.
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("larger");
    QTest::addColumn<QString>("smaller");
    QTest::newRow("jpeg quality 90 against 50") << "jpg"
                                                << "90"
                                                << "50";
    QTest::newRow("webp quality 90 against 50") << "webp"
                                                << "90"
                                                << "50";
    QTest::newRow("png level 0 against 9") << "png"
                                           << "0"
                                           << "9";
    QTest::newRow("tiff none against lzw") << "tif"
                                           << "none"
                                           << "lzw";
}

void TestSaveFormats::optionsReachTheWriter()
{
    QFETCH(QString, suffix);
    QFETCH(QString, larger);
    QFETCH(QString, smaller);
    if (!ImageFile::canWrite("a." + suffix))
        QSKIP("No writer for this format here");
    // Flat areas and edges, where compression and quality both make a difference.
    QImage image(200, 150, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x / 10 * 10, y / 10 * 10, (x / 25) * (y / 25) * 4));
    const auto apply = [&suffix](const QString &value) {
        if (suffix == "png")
            ImageFile::setPngCompression(value.toInt());
        else if (suffix == "tif")
            ImageFile::setTiffCompression(value.toLatin1());
        else
            ImageFile::setQuality(suffix.toLatin1(), value.toInt());
    };
    apply(larger);
    const qint64 big = writtenSize(image, folder.filePath("big." + suffix));
    apply(smaller);
    const qint64 small = writtenSize(image, folder.filePath("small." + suffix));
    QVERIFY2(big > small, qPrintable(QStringLiteral("%1 <= %2").arg(big).arg(small)));
}

void TestSaveFormats::fewColoursArePalettes_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("png") << "png";
    QTest::newRow("gif") << "gif";
}

void TestSaveFormats::fewColoursArePalettes()
{
    QFETCH(QString, suffix);
    // Only the PNG row has the transparent block; the GIF row stays opaque. Either way at most 16
    // colours are used, so the palette must reproduce them exactly.
    const QImage image = blocks(suffix == "png", 0);
    const QString path = folder.filePath("palette." + suffix);
    QVERIFY(ImageFile::write(image, path));
    const QImage back(path);
    // Qt reads GIFs with transparency as true colour; a GIF is a palette file anyway.
    if (suffix == "png")
        QCOMPARE(back.format(), QImage::Format_Indexed8);
    QCOMPARE(difference(image, back), 0);
    // Many colours stay true colour in PNG.
    QImage many(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            many.setPixel(x, y, qRgb(x * 4, y * 4, 0));
    QVERIFY(ImageFile::write(many, folder.filePath("many.png")));
    QVERIFY(QImage(folder.filePath("many.png")).format() != QImage::Format_Indexed8);
}

void TestSaveFormats::optionsDialogRemembersPerFormat()
{
    RUN_ON_A_FIRST_START();
    Settings *settings = Settings::instance();
    // These are the defaults, so they must be checked before any dialog below is accepted.
    QCOMPARE(settings->formatQuality("webp"), 90);
    QCOMPARE(settings->pngCompression(), 3);
    QCOMPARE(settings->tiffCompression(), QStringLiteral("lzw"));
    {
        FormatOptionsDialog dialog(SaveFileNames::Quality, "WebP image", "webp");
        QCOMPARE(dialog.findChild<QSpinBox *>("qualityBox")->value(), 90);
        // The dialog is not shown, so isVisible() would be false for every child; isVisibleTo()
        // tells whether the box would appear with the dialog. Children are looked up by object
        // name, and a renamed one would give a null pointer here.
        QVERIFY(!dialog.findChild<QSpinBox *>("levelBox")->isVisibleTo(&dialog));
        dialog.findChild<QSpinBox *>("qualityBox")->setValue(40);
        dialog.accept();
    }
    QCOMPARE(settings->formatQuality("webp"), 40);
    QCOMPARE(ImageFile::quality("webp"), 40);
    // Another format keeps its own.
    QCOMPARE(settings->formatQuality("avif"), 90);
    {
        FormatOptionsDialog dialog(SaveFileNames::TiffCompression, "TIFF image", "tif");
        dialog.findChild<QComboBox *>("compressionCombo")->setCurrentIndex(2);
        // Cancelling after a changed choice must leave the stored compression as it was.
        dialog.reject();
    }
    QCOMPARE(settings->tiffCompression(), QStringLiteral("lzw"));
    {
        FormatOptionsDialog dialog(SaveFileNames::PngCompression, "PNG image", "png");
        dialog.findChild<QSpinBox *>("levelBox")->setValue(9);
        dialog.accept();
    }
    QCOMPARE(ImageFile::pngCompression(), 9);
    // Reading QSettings directly pins the stored key names, and the 40 shows that saving the PNG
    // level left the WebP quality alone.
    QCOMPARE(QSettings().value("PngCompression").toInt(), 9);
    QCOMPARE(QSettings().value("WebpQuality").toInt(), 40);
}

// Supplies main() with the application object that the dialog's widgets need.
QTEST_MAIN(TestSaveFormats)
#include "tst_saveformats.moc"
