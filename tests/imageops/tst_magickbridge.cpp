/*
 * Runs the operations of the one shared MagickBridge on pictures from sampleImage() and checks the
 * size, format and pixels of what comes back. A table of member pointers drives the checks of
 * size, format and an untouched input; the flips and quarter turns are also compared pixel by
 * pixel with QImage's own. Expected images pass through straight() first, because QImage's == is
 * false for different formats, whatever they show. A round trip exercises MagickConverter by
 * itself, and the last test lowers a library limit for the whole process and puts it back.
 */
#include "Fixtures.h"
#include "MagickBridge.h"
#include "MagickConverter.h"

#include <Magick++.h>
#include <QPainter>
#include <QtTest>

#include <memory>

namespace {

using Operation = QImage (MagickBridge::*)(const QImage &) const;

struct OperationCase
{
    const char *name;
    Operation operation;
    // Size the result must have when the input is 300 x 200, as sampleImage() gives without
    // arguments.
    QSize sizeFrom300x200;
};

// Quarter turns swap the sides; the wave grows from 200 rows to 250, so its amplitude is 25.
const OperationCase operationCases[] = {
    {"soften", &MagickBridge::soften, {300, 200}},
    {"blur", &MagickBridge::blur, {300, 200}},
    {"sharpen", &MagickBridge::sharpen, {300, 200}},
    {"reinforce", &MagickBridge::reinforce, {300, 200}},
    {"oilPaint", &MagickBridge::oilPaint, {300, 200}},
    {"charcoalDrawing", &MagickBridge::charcoalDrawing, {300, 200}},
    {"solarize", &MagickBridge::solarize, {300, 200}},
    {"swirl", &MagickBridge::swirl, {300, 200}},
    // The wave shifts columns up and down by its amplitude, so the image grows by twice that.
    {"wave", &MagickBridge::wave, {300, 250}},
    {"implode", &MagickBridge::implode, {300, 200}},
    {"grayScale", &MagickBridge::grayScale, {300, 200}},
    {"flipHorizontal", &MagickBridge::flipHorizontal, {300, 200}},
    {"flipVertical", &MagickBridge::flipVertical, {300, 200}},
    {"rotateClockwise", &MagickBridge::rotateClockwise, {200, 300}},
    {"rotateCounterClockwise", &MagickBridge::rotateCounterClockwise, {200, 300}},
};

// Gives the format of the bridge's coloured results. An opaque source such as RGB32 comes out with
// alpha 255 everywhere.
QImage straight(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestMagickBridge : public QObject
{
    Q_OBJECT
private slots:
    void singleInstance();
    void operations_data();
    void operations();
    void inversesAndQtEquivalents();
    void transparencySurvivesFlip();
    void movesGiveTheLibraryFormat_data();
    void movesGiveTheLibraryFormat();
    void conversionKeepsPixels_data();
    void conversionKeepsPixels();
    void grayScaleIsGreyInDocumentFormat();
    void libraryErrorIsThrown();
};

void TestMagickBridge::singleInstance()
{
    MagickBridge *first = MagickBridge::instance();
    QVERIFY(first);
    QCOMPARE(MagickBridge::instance(), first);
}

void TestMagickBridge::operations_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(operationCases)); ++i)
        QTest::newRow(operationCases[i].name) << i;
}

void TestMagickBridge::operations()
{
    QFETCH(int, index);
    const OperationCase &c = operationCases[index];
    const QImage source = sampleImage();
    // A deep copy. A plain assignment would share the pixel buffer with the source, and a write
    // into that buffer would then change both and go unseen.
    const QImage untouched = source.copy();
    const QImage result = (MagickBridge::instance()->*c.operation)(source);
    QCOMPARE(result.size(), c.sizeFrom300x200);
    const bool grey = c.operation == &MagickBridge::grayScale;
    QCOMPARE(result.format(), grey ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
    QVERIFY(result.hasAlphaChannel());
    QCOMPARE(source, untouched);
}

void TestMagickBridge::inversesAndQtEquivalents()
{
    MagickBridge *bridge = MagickBridge::instance();
    // Both sides are odd and they differ, so a turn that forgot to swap them gives the wrong size,
    // and a flip must leave the middle column or row in place.
    const QImage start = straight(sampleImage(31, 17));

    const QImage flopped = bridge->flipHorizontal(start);
    QCOMPARE(flopped, start.mirrored(true, false));
    QCOMPARE(bridge->flipHorizontal(flopped), start);

    const QImage flipped = bridge->flipVertical(start);
    QCOMPARE(flipped, start.mirrored(false, true));
    QCOMPARE(bridge->flipVertical(flipped), start);

    const QImage clockwise = bridge->rotateClockwise(start);
    QCOMPARE(clockwise, start.transformed(QTransform().rotate(90)));
    const QImage counter = bridge->rotateCounterClockwise(start);
    QCOMPARE(counter, start.transformed(QTransform().rotate(-90)));
    QCOMPARE(bridge->rotateCounterClockwise(clockwise), start);
}

void TestMagickBridge::transparencySurvivesFlip()
{
    const QImage source = sampleImage();
    const QImage result = MagickBridge::instance()->flipHorizontal(source);
    // The flip maps column x to 299 - x. Column 5 therefore shows source column 294, which is
    // transparent, and column 294 shows source column 5, which is opaque.
    QCOMPARE(qAlpha(result.pixel(5, 5)), 0);
    QCOMPARE(qAlpha(result.pixel(294, 5)), 255);
    const QRgb band = result.pixel(150, 192);
    QCOMPARE(qAlpha(band), 128);
    // Column 150 comes from 299 - 150 = 149. Comparing the whole pixel makes sure the colour of
    // the half-transparent band survives, not just its alpha.
    QCOMPARE(band, straight(source).pixel(149, 192));
}

void TestMagickBridge::movesGiveTheLibraryFormat_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("document format") << sampleImage(31, 17);
    QTest::newRow("straight alpha") << straight(sampleImage(31, 17));
    QTest::newRow("opaque photo") << sampleImage(31, 17).convertToFormat(QImage::Format_RGB32);
    QTest::newRow("three bytes a pixel")
        << sampleImage(31, 17).convertToFormat(QImage::Format_RGB888);
    QTest::newRow("grey") << sampleImage(31, 17).convertToFormat(QImage::Format_Grayscale8);
    // Large enough to be moved on several threads, in tiles that do not divide it.
    QTest::newRow("large photo") << sampleImage(3010, 2990).convertToFormat(QImage::Format_RGB32);
}

// Flips and quarter turns run in Qt, yet give what the library gave: the straight-alpha pixels
// of the input, moved.
void TestMagickBridge::movesGiveTheLibraryFormat()
{
    QFETCH(QImage, image);
    MagickBridge *bridge = MagickBridge::instance();
    // Converted before it is moved, so the expectation also holds for inputs without alpha, such
    // as RGB32, RGB888 and grey.
    const QImage expected = straight(image);
    const QImage results[] = {bridge->flipHorizontal(image), bridge->flipVertical(image),
                              bridge->rotateClockwise(image),
                              bridge->rotateCounterClockwise(image)};
    // Same order as the results above; the loop pairs the two arrays by index.
    const QImage moved[] = {expected.mirrored(true, false), expected.mirrored(false, true),
                            expected.transformed(QTransform().rotate(90)),
                            expected.transformed(QTransform().rotate(-90))};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(results[i].format(), QImage::Format_ARGB32);
        QCOMPARE(results[i], moved[i]);
    }
}

void TestMagickBridge::conversionKeepsPixels_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("document format") << sampleImage(40, 30);
    QTest::newRow("straight alpha") << straight(sampleImage(40, 30));
    QTest::newRow("opaque RGB32") << sampleImage(40, 30).convertToFormat(QImage::Format_RGB32);
    QTest::newRow("grey") << sampleImage(40, 30).convertToFormat(QImage::Format_Grayscale8);
    // Colours lost to the palette are lost before the round trip, and the expected image is made
    // from the indexed one, so they do not count as a difference.
    QTest::newRow("indexed") << sampleImage(40, 30).convertToFormat(QImage::Format_Indexed8,
                                                                    Qt::ThresholdDither);
    QTest::newRow("1 x 1") << sampleImage(1, 1);
    // Rows padded beyond the pixels, as an image over foreign memory may have.
    static uchar padded[3 * 20];
    for (int i = 0; i < int(sizeof padded); ++i)
        padded[i] = uchar(i * 37);
    // QImage uses the buffer without copying it, so the buffer is static and outlives this
    // function; the test reads it later. A row holds 4 x 4 = 16 bytes of pixels and 4 of padding,
    // which a converter that ignored the stride of 20 would take for pixels.
    QTest::newRow("padded rows") << QImage(padded, 4, 3, 20, QImage::Format_ARGB32);
}

void TestMagickBridge::conversionKeepsPixels()
{
    QFETCH(QImage, image);
    MagickBridge::instance();
    MagickConverter converter;
    std::unique_ptr<Magick::Image> magickImage(converter.toMagickImage(image));
    QVERIFY(magickImage);
    const QImage back = converter.toQImage(magickImage.get());
    QCOMPARE(back.format(), QImage::Format_ARGB32);
    QCOMPARE(back, straight(image));
}

void TestMagickBridge::grayScaleIsGreyInDocumentFormat()
{
    const QImage result = MagickBridge::instance()->grayScale(sampleImage());
    QCOMPARE(result.format(), QImage::Format_ARGB32_Premultiplied);
    const QRgb red = result.pixel(10, 10);
    QCOMPARE(qRed(red), qGreen(red));
    QCOMPARE(qGreen(red), qBlue(red));
    // Equal channels alone would also pass for plain black or white, so the level has to lie
    // strictly between.
    QVERIFY(qRed(red) > 0 && qRed(red) < 255);
}

void TestMagickBridge::libraryErrorIsThrown()
{
    MagickBridge::instance();
    const auto previous = MagickLib::GetMagickResourceLimit(MagickLib::WidthResource);
    // An image 40 pixels wide exceeds a width limit of 10, so the blur must fail inside the
    // library.
    MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, 10);
    bool thrown = false;
    try {
        MagickBridge::instance()->blur(sampleImage(40, 30));
    } catch (const std::exception &error) {
        thrown = true;
        QVERIFY(QByteArray(error.what()).contains("width"));
    }
    // The limit holds for the whole process, so the blur at the end would fail as well without
    // this.
    MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, previous);
    QVERIFY(thrown);
    // The library still works once the cause is gone.
    QCOMPARE(MagickBridge::instance()->blur(sampleImage(40, 30)).size(), QSize(40, 30));
}

QTEST_GUILESS_MAIN(TestMagickBridge)
#include "tst_magickbridge.moc"
