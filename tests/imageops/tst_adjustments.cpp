// The colour adjustments checked against definitions of their own, written here pixel by pixel:
// what each makes of known colours, that alpha and fully transparent pixels never change in any
// format, and that the row bands on many threads give what one pass gives.

#include "Adjustments.h"
#include "Histogram.h"
#include "OperationProgress.h"
#include "PixelMapper.h"
#include "RowParallel.h"

#include <QtTest>

#include <atomic>
#include <functional>

namespace {

using Operation = std::function<QImage(const QImage &, OperationProgress *)>;

// Wraps finished tables as an Operation, so that adjustments made of one table per channel can be
// called in the same way as those that need the whole pixel.
Operation tables(const ChannelTables &t)
{
    // The tables are captured by value: callers pass temporaries, which are gone by the time the
    // operation runs.
    return [t](const QImage &image, OperationProgress *progress) {
        return PixelMapper::apply(image, t, progress);
    };
}

// Every adjustment of the menu and the filter bar, with settings that change most colours.
QMap<QString, Operation> everyAdjustment()
{
    // The first levels passed are the master's, the second red's own. Red thus keeps neutral
    // levels of its own under changed master levels, while the third set stacks the same change
    // twice.
    Adjustments::Levels levels;
    levels.inputBlack = 20;
    levels.grey = 1.4;
    levels.outputWhite = 230;
    return {
        {"negative", tables(Adjustments::negative())},
        {"bright/contrast", tables(Adjustments::brightnessContrast(30, 40))},
        {"gamma", tables(Adjustments::gamma(0.6, 1.3, 2.0))},
        {"levels", tables(Adjustments::levels(levels, {}, levels, {}))},
        {"more shadows", tables(Adjustments::moreShadows())},
        {"more highlights", tables(Adjustments::moreHighlights())},
        {"posterize", tables(Adjustments::posterize(3))},
        {"colour balance",
         tables(Adjustments::colourBalance({50, 0, -20}, {0, 60, 0}, {-40, 0, 70}))},
        {"auto levels", &Adjustments::autoLevelled},
        {"auto contrast", &Adjustments::autoContrasted},
        {"hue/saturation",
         [](const QImage &image, OperationProgress *progress) {
             // Hue turned by 70 degrees, saturation up by 40, lightness down by 20, so all three
             // settings take part at once.
             return Adjustments::hueSaturation(image, 70, 40, -20, progress);
         }},
        {"swap channels",
         [](const QImage &image, OperationProgress *progress) {
             // Each number says which source channel to read: red takes blue, green takes red,
             // blue takes green. No channel keeps its place.
             return Adjustments::swapChannels(image, {2, 0, 1}, progress);
         }},
        {"replace colour",
         [](const QImage &image, OperationProgress *progress) {
             // The tolerance counts for each channel by itself, so 120 about (200, 40, 40) reaches
             // red from 80 up and green and blue up to 160, a good share of the test image.
             return Adjustments::replaceColour(image, QColor(200, 40, 40), 120, Qt::cyan, progress);
         }},
        {"replace colour range",
         [](const QImage &image, OperationProgress *progress) {
             // The range starts above its end, so it runs from 300 through 0 to 90 and the wrap is
             // covered as well.
             return Adjustments::replaceColourRange(image, 300, 90, 100, 30, progress);
         }},
        {"duotone",
         [](const QImage &image, OperationProgress *progress) {
             return Adjustments::duotone(image, QColor(20, 0, 60), QColor(250, 240, 100), progress);
         }},
        {"dithering", &Adjustments::dithered},
    };
}

// Straight colours of every kind, a row of each alpha from opaque to fully transparent.
QImage colourfulImage(QImage::Format format)
{
    // One alpha for each of the seven rows, so the list and the image height have to stay the same
    // length. The values next to the ends, 254 and 1, are where rounding of premultiplied colours
    // is most likely to show.
    const int alphas[] = {255, 254, 200, 128, 37, 1, 0};
    QImage image(40, 7, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // RGB32 has no alpha to keep, so every row is opaque there and the conversion at the
            // end loses nothing.
            const int alpha = format == QImage::Format_RGB32 ? 255 : alphas[y];
            // Within 30 to 220, so that the automatic adjustments find a range to stretch.
            const auto narrow = [](int value) { return 30 + value % 256 * 190 / 255; };
            image.setPixel(x, y,
                           qRgba(narrow(x * 37), narrow(x * 91 + 60), narrow(255 - x * 13), alpha));
        }
    }
    // Built straight and converted last. In ARGB32 the fully transparent row therefore still
    // carries colours that an adjustment could wrongly touch, while in the premultiplied format
    // that row is all zero.
    return image.convertToFormat(format);
}

// Straight ARGB32 stores the colour exactly as given, without the rounding that premultiplying a
// half transparent pixel would bring.
QImage onePixelOf(QRgb colour)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, colour);
    return image;
}

// Converted back to straight ARGB32, so that expected colours can be written down unpremultiplied
// whatever format the operation returned.
QRgb pixelOf(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32).pixel(0, 0);
}

} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data fills the rows for the test
// it is named after, which then runs once for each row. The tests share no members, so any of them
// can be run alone. The first group checks single adjustments against known colours, the second
// the pass over the pixels that they go through.
class TestAdjustments : public QObject
{
    Q_OBJECT
private slots:
    void negativeOfKnownPixels_data();
    void negativeOfKnownPixels();
    void neutralSettingsAreTheIdentity_data();
    void neutralSettingsAreTheIdentity();
    void posterizeToTwoLevelsGivesOnlyBlackAndWhite();
    void posterizeKeepsEvenlySpreadLevels();
    void autoLevelsStretchesANarrowHistogram();
    void autoLevelsLeavesOutTheOutermostHalfPercent();
    void autoContrastKeepsHue();
    void swapChannels_data();
    void swapChannels();
    void hueTurnsAndSaturation_data();
    void hueTurnsAndSaturation();
    void replaceColourWithinTolerance();
    void replaceColourRangeTurnsOnlyHuesInRange();
    void duotoneMapsBlackAndWhiteToItsColours();
    void ditheringGivesWebSafeColoursAndKeepsMeanBrightness();
    void levelsMapTheirPoints();
    void curvesAtKnownPoints_data();
    void curvesAtKnownPoints();
    void toneCurvesLiftWhereTheySay();
    void filterBarStepsMoveTheWayTheySay();

    void alphaAndTransparentPixelsNeverChange_data();
    void alphaAndTransparentPixelsNeverChange();
    void resultKeepsTheFormatItWorksIn_data();
    void resultKeepsTheFormatItWorksIn();
    void bandsOnManyThreadsEqualOnePass();
    void cancelStopsBetweenBands();
    void recyclingNeverWritesIntoAnImageStillHeld();
};

void TestAdjustments::negativeOfKnownPixels_data()
{
    QTest::addColumn<QRgb>("pixel");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("black") << qRgb(0, 0, 0) << qRgb(255, 255, 255);
    QTest::newRow("white") << qRgb(255, 255, 255) << qRgb(0, 0, 0);
    QTest::newRow("colour") << qRgb(10, 128, 250) << qRgb(245, 127, 5);
    // Straight colours are inverted, not premultiplied ones: 255 - 200 = 55 and 255 - 100 = 155,
    // with alpha 128 left as it is.
    QTest::newRow("half transparent") << qRgba(200, 100, 0, 128) << qRgba(55, 155, 255, 128);
    // Inverting the colour here would give white with alpha 0, which looks the same but is a
    // different value and would fail.
    QTest::newRow("transparent") << qRgba(0, 0, 0, 0) << qRgba(0, 0, 0, 0);
}

void TestAdjustments::negativeOfKnownPixels()
{
    QFETCH(QRgb, pixel);
    QFETCH(QRgb, expected);
    QCOMPARE(pixelOf(PixelMapper::apply(onePixelOf(pixel), Adjustments::negative(), nullptr)),
             expected);
}

// The rows carry a number rather than a function because the checks differ: those built from
// tables are also asked whether they are the identity, the two that work on the image directly can
// only be judged by their result.
void TestAdjustments::neutralSettingsAreTheIdentity_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("bright/contrast at zero") << 0;
    QTest::newRow("levels at their defaults") << 1;
    QTest::newRow("gamma 1") << 2;
    QTest::newRow("hue/saturation at zero") << 3;
    QTest::newRow("colour balance at zero") << 4;
    QTest::newRow("swap to the same order") << 5;
}

void TestAdjustments::neutralSettingsAreTheIdentity()
{
    QFETCH(int, which);
    // The premultiplied image holds all seven alphas, so a neutral setting must give back scaled
    // colours exactly too, down to alpha 1, where a channel can only be 0 or 1.
    const QImage image = colourfulImage(QImage::Format_ARGB32_Premultiplied);
    // Stays a null image if a row is added without a case for it, and then the format comparison
    // below fails.
    QImage result;
    switch (which) {
    case 0:
        // The tables are asked before the image is mapped, so a failure tells a wrong curve from a
        // wrong pass over the pixels.
        QVERIFY(Adjustments::brightnessContrast(0, 0).isIdentity());
        result = PixelMapper::apply(image, Adjustments::brightnessContrast(0, 0), nullptr);
        break;
    case 1:
        QVERIFY(Adjustments::levels({}, {}, {}, {}).isIdentity());
        result = PixelMapper::apply(image, Adjustments::levels({}, {}, {}, {}), nullptr);
        break;
    case 2:
        QVERIFY(Adjustments::gamma(1, 1, 1).isIdentity());
        result = PixelMapper::apply(image, Adjustments::gamma(1, 1, 1), nullptr);
        break;
    case 3:
        result = Adjustments::hueSaturation(image, 0, 0, 0, nullptr);
        break;
    case 4:
        QVERIFY(Adjustments::colourBalance({}, {}, {}).isIdentity());
        result = PixelMapper::apply(image, Adjustments::colourBalance({}, {}, {}), nullptr);
        break;
    case 5:
        result = Adjustments::swapChannels(image, {0, 1, 2}, nullptr);
        break;
    }
    // Compared first, since images of different formats are unequal anyway and the failure would
    // not say why.
    QCOMPARE(result.format(), image.format());
    QCOMPARE(result, image);
}

void TestAdjustments::posterizeToTwoLevelsGivesOnlyBlackAndWhite()
{
    const QImage result = PixelMapper::apply(colourfulImage(QImage::Format_RGB32),
                                             Adjustments::posterize(2), nullptr);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = result.pixel(x, y);
            // Each channel is judged by itself, so a coloured pixel may well become pure red,
            // (255, 0, 0); only a grey has to end up black or white as a whole.
            for (int value : {qRed(pixel), qGreen(pixel), qBlue(pixel)})
                QVERIFY2(value == 0 || value == 255, qPrintable(QString::number(value)));
        }
    }
}

void TestAdjustments::posterizeKeepsEvenlySpreadLevels()
{
    // With 64 levels the step is 255 / 63, about 4.05, not a whole number, so rounding must
    // neither merge two levels nor add one. With 3 the levels are 0, 128 and 255.
    for (int levels : {3, 5, 64}) {
        const ChannelTables table = Adjustments::posterize(levels);
        QSet<int> values;
        for (int i = 0; i < 256; ++i)
            values.insert(table.red[size_t(i)]);
        // Counting the distinct outputs over all 256 inputs shows that each level is really
        // reached and that none lies in between.
        QCOMPARE(values.size(), levels);
        QVERIFY(values.contains(0) && values.contains(255));
        // Monotonic: a brighter input never gives a darker level.
        for (int i = 1; i < 256; ++i)
            QVERIFY(table.red[size_t(i)] >= table.red[size_t(i - 1)]);
    }
}

void TestAdjustments::autoLevelsStretchesANarrowHistogram()
{
    // Red from 100 to 150, green from 20 to 60, blue constant: red and green stretch to the full
    // range on their own, blue (no spread to stretch) stays.
    QImage image(51, 41, QImage::Format_RGB32);
    // Each red value fills a column of 41 pixels and each green value a row of 51. Both are well
    // over 0.5 % of the 2091 pixels, about 10, so the ends of the ranges are not cut off as
    // strays.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(100 + x, 20 + y, 77));
    // Red goes by (value - 100) * 255 / 50: 100 gives 0, 150 gives 255, and 125 gives 127.5,
    // rounded to the 128 expected at the end.
    const QImage result = Adjustments::autoLevelled(image, nullptr);
    // Started at the opposite ends, so the first pixel replaces both.
    int lowest[3] = {255, 255, 255}, highest[3] = {0, 0, 0};
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = result.pixel(x, y);
            const int values[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            for (int c = 0; c < 3; ++c) {
                lowest[c] = qMin(lowest[c], values[c]);
                highest[c] = qMax(highest[c], values[c]);
            }
        }
    }
    QCOMPARE(lowest[0], 0);
    QCOMPARE(highest[0], 255);
    QCOMPARE(lowest[1], 0);
    QCOMPARE(highest[1], 255);
    // Lowest and highest are equal in blue, so a stretch would divide by a spread of zero; the
    // channel has to pass through unchanged instead.
    QCOMPARE(lowest[2], 77);
    QCOMPARE(highest[2], 77);
    // In between, linearly: red 125 lies half-way.
    QCOMPARE(qRed(result.pixel(25, 0)), 128);
}

void TestAdjustments::autoLevelsLeavesOutTheOutermostHalfPercent()
{
    // 1000 pixels of grey 100 to 199 (ten each), plus 4 stray black and 4 stray white ones: the
    // strays are under 0.5 % and do not hold the stretch back.
    QImage image(1008, 1, QImage::Format_RGB32);
    for (int x = 0; x < 1000; ++x)
        image.setPixel(x, 0, qRgb(100 + x / 10, 100 + x / 10, 100 + x / 10));
    // The strays come after the greys, so pixel 0 is still the darkest grey and pixel 999 the
    // brightest.
    for (int x = 1000; x < 1008; ++x)
        image.setPixel(x, 0, x < 1004 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const Histogram histogram(image);
    int low, high;
    // 0.5 % of 1008 pixels is about 5. The four strays at either end fit within that, but the ten
    // pixels of grey 100 or 199 next to them do not, so the range ends there.
    histogram.range(Histogram::Red, 0.005, &low, &high);
    QCOMPARE(low, 100);
    QCOMPARE(high, 199);
    // The adjustment must come to the same range as the histogram: 100 becomes black and 199
    // white, although darker and brighter pixels exist.
    const QImage result = Adjustments::autoLevelled(image, nullptr);
    QCOMPARE(qRed(result.pixel(0, 0)), 0);
    QCOMPARE(qRed(result.pixel(999, 0)), 255);
}

void TestAdjustments::autoContrastKeepsHue()
{
    QImage image(64, 1, QImage::Format_RGB32);
    // Red stays the largest channel and blue the smallest all along, which gives an orange whose
    // hue hardly moves while its brightness rises with x.
    for (int x = 0; x < 64; ++x)
        image.setPixel(x, 0, qRgb(80 + x, 70 + x / 2, 60 + x / 4));
    const QImage result = Adjustments::autoContrasted(image, nullptr);
    int changed = 0;
    // Eight columns at each end are left out: there the result comes close to black or white,
    // where too few steps remain to tell a hue by.
    for (int x = 8; x < 56; ++x) {
        const QColor before = QColor(image.pixel(x, 0));
        const QColor after = QColor(result.pixel(x, 0));
        changed += before != after;
        // The hues compared lie in the twenties, far from the jump between 359 and 0, so a plain
        // difference will do. A pixel turned grey fails as well, because its hue is reported as
        // -1.
        QVERIFY2(
            qAbs(before.hsvHue() - after.hsvHue()) <= 3,
            qPrintable(
                QString("%1 against %2 at %3").arg(before.hsvHue()).arg(after.hsvHue()).arg(x)));
    }
    // Without this an image returned unchanged would pass the hue check; more than 40 of the 48
    // columns looked at must differ.
    QVERIFY(changed > 40);
    // The luminance now spans nearly all the range.
    const Histogram stretched(result);
    int low, high;
    // A fraction of 0 leaves nothing out, so these are the true darkest and brightest values.
    stretched.range(Histogram::Luminance, 0, &low, &high);
    QVERIFY2(low <= 2 && high >= 253, qPrintable(QString("%1 to %2").arg(low).arg(high)));
}

// All six orders, each column naming the source channel that is read for it: 0 red, 1 green, 2
// blue. GBR and BRG undo each other, so those two rows would come out exchanged if the numbers
// were taken as where a channel goes rather than where it comes from.
void TestAdjustments::swapChannels_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("RGB") << 0 << 1 << 2 << qRgb(10, 20, 30);
    QTest::newRow("RBG") << 0 << 2 << 1 << qRgb(10, 30, 20);
    QTest::newRow("GRB") << 1 << 0 << 2 << qRgb(20, 10, 30);
    QTest::newRow("GBR") << 1 << 2 << 0 << qRgb(20, 30, 10);
    QTest::newRow("BRG") << 2 << 0 << 1 << qRgb(30, 10, 20);
    QTest::newRow("BGR") << 2 << 1 << 0 << qRgb(30, 20, 10);
}

void TestAdjustments::swapChannels()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QRgb, expected);
    // Three different channel values, so every order gives a colour of its own.
    QCOMPARE(pixelOf(Adjustments::swapChannels(onePixelOf(qRgb(10, 20, 30)), {red, green, blue},
                                               nullptr)),
             expected);
}

void TestAdjustments::hueTurnsAndSaturation_data()
{
    QTest::addColumn<QRgb>("pixel");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<int>("lightness");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("red turned 120 is green") << qRgb(255, 0, 0) << 120 << 0 << 0 << qRgb(0, 255, 0);
    // A negative turn has to wrap: 0 - 120 is hue 240.
    QTest::newRow("red turned -120 is blue")
        << qRgb(255, 0, 0) << -120 << 0 << 0 << qRgb(0, 0, 255);
    QTest::newRow("red turned 180 is cyan")
        << qRgb(255, 0, 0) << 180 << 0 << 0 << qRgb(0, 255, 255);
    // A grey must not be treated as hue 0, or the added saturation would tint it red.
    QTest::newRow("grey has no hue to turn")
        << qRgb(90, 90, 90) << 77 << 50 << 0 << qRgb(90, 90, 90);
    // The grey is the HSL lightness, half-way between the largest and smallest channel: (200 + 0)
    // / 2 = 100. A weighted luminance would come out brighter.
    QTest::newRow("saturation -100 is grey")
        << qRgb(200, 100, 0) << 0 << -100 << 0 << qRgb(100, 100, 100);
    // Full lightness overrides hue and saturation, in either direction.
    QTest::newRow("lightness 100 is white")
        << qRgb(200, 100, 0) << 0 << 0 << 100 << qRgb(255, 255, 255);
    QTest::newRow("lightness -100 is black")
        << qRgb(200, 100, 0) << 0 << 0 << -100 << qRgb(0, 0, 0);
}

void TestAdjustments::hueTurnsAndSaturation()
{
    QFETCH(QRgb, pixel);
    QFETCH(int, hue);
    QFETCH(int, saturation);
    QFETCH(int, lightness);
    QFETCH(QRgb, expected);
    QCOMPARE(
        pixelOf(Adjustments::hueSaturation(onePixelOf(pixel), hue, saturation, lightness, nullptr)),
        expected);
}

void TestAdjustments::replaceColourWithinTolerance()
{
    QImage image(4, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(100, 100, 100));
    image.setPixel(1, 0, qRgb(110, 90, 105));  // within 10 in every channel
    image.setPixel(2, 0, qRgb(111, 100, 100)); // 11 off in red
    image.setPixel(3, 0, qRgb(0, 0, 0));
    // The limit is inclusive and taken channel by channel: the second pixel is off by 10, 10 and 5
    // and is replaced, though the sum is 25; the third is off by 11 in red alone and stays.
    const QImage result =
        Adjustments::replaceColour(image, QColor(100, 100, 100), 10, QColor(1, 2, 3), nullptr);
    QCOMPARE(result.pixel(0, 0), qRgb(1, 2, 3));
    QCOMPARE(result.pixel(1, 0), qRgb(1, 2, 3));
    QCOMPARE(result.pixel(2, 0), qRgb(111, 100, 100));
    QCOMPARE(result.pixel(3, 0), qRgb(0, 0, 0));
}

void TestAdjustments::replaceColourRangeTurnsOnlyHuesInRange()
{
    QImage image(4, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));   // hue 0
    image.setPixel(1, 0, qRgb(0, 255, 0));   // hue 120
    image.setPixel(2, 0, qRgb(255, 0, 255)); // hue 300
    image.setPixel(3, 0, qRgb(128, 128, 128));
    // From 300 round through 0 to 30: red and magenta turn by 120, green and grey stay.
    const QImage result = Adjustments::replaceColourRange(image, 300, 30, 120, 0, nullptr);
    // Red becomes green by its turn, while the next pixel is green because hue 120 lies outside
    // the range and nothing happened to it.
    QCOMPARE(result.pixel(0, 0), qRgb(0, 255, 0));
    QCOMPARE(result.pixel(1, 0), qRgb(0, 255, 0));
    // Hue 300 is the start of the range and belongs to it: 300 + 120 = 420, which wraps to 60,
    // yellow.
    QCOMPARE(result.pixel(2, 0), qRgb(255, 255, 0));
    // A grey has no hue, so it must not count as hue 0, which would lie in the range.
    QCOMPARE(result.pixel(3, 0), qRgb(128, 128, 128));
}

void TestAdjustments::duotoneMapsBlackAndWhiteToItsColours()
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    image.setPixel(2, 0, qRgb(128, 128, 128));
    const QImage result =
        Adjustments::duotone(image, QColor(40, 0, 80), QColor(240, 200, 100), nullptr);
    QCOMPARE(result.pixel(0, 0), qRgb(40, 0, 80));
    QCOMPARE(result.pixel(1, 0), qRgb(240, 200, 100));
    // Each channel goes linearly from the dark to the bright colour by 128 / 255: red 40 + 200 *
    // 0.502 = 140, green 100, blue 80 + 20 * 0.502 = 90.
    QCOMPARE(result.pixel(2, 0), qRgb(140, 100, 90));
}

void TestAdjustments::ditheringGivesWebSafeColoursAndKeepsMeanBrightness()
{
    // A smooth grey ramp: every pixel becomes a multiple of 51, and on average each column keeps
    // its grey, which a plain rounding to the nearest level would not.
    QImage image(256, 64, QImage::Format_RGB32);
    // All 64 rows are alike, so each column gives 64 samples of one grey to average.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, x, x));
    const QImage result = Adjustments::dithered(image, nullptr);
    QCOMPARE(result.format(), image.format());
    // Steps of 15 reach both ends, 0 and 255, and many greys far from a multiple of 51 in between.
    for (int x = 0; x < 256; x += 15) {
        double sum = 0;
        for (int y = 0; y < result.height(); ++y) {
            const QRgb pixel = result.pixel(x, y);
            for (int value : {qRed(pixel), qGreen(pixel), qBlue(pixel)})
                QVERIFY(value % 51 == 0);
            sum += qRed(pixel);
        }
        // Rounding to the nearest level would fail here: grey 75 would become 51 throughout, 24
        // off. The 12 allowed leaves room for the mean over one column not being exact.
        QVERIFY2(qAbs(sum / result.height() - x) < 12,
                 qPrintable(QString("%1 for %2").arg(sum / result.height()).arg(x)));
    }
}

void TestAdjustments::levelsMapTheirPoints()
{
    Adjustments::Levels levels;
    levels.inputBlack = 50;
    levels.inputWhite = 200;
    levels.outputBlack = 10;
    levels.outputWhite = 250;
    // Inputs outside 50 to 200 are held at the output ends. Between them the map is linear: 125 is
    // half-way, so it gives 10 + 240 / 2 = 130.
    const ChannelTables::Table table = levels.table();
    QCOMPARE(int(table[0]), 10);
    QCOMPARE(int(table[50]), 10);
    QCOMPARE(int(table[125]), 130);
    QCOMPARE(int(table[200]), 250);
    QCOMPARE(int(table[255]), 250);
    // A grey point above 1 brightens the middle, and a channel's own levels come before the
    // master's.
    levels = Adjustments::Levels();
    levels.grey = 2.0;
    QVERIFY(levels.table()[128] > 170);
    // Tells the order of the two steps apart: red's own levels bring 255 down to 100, which the
    // master then brightens. The other way round the master would leave 255 alone and the result
    // would be 100 itself.
    Adjustments::Levels redOnly;
    redOnly.outputWhite = 100;
    const ChannelTables all = Adjustments::levels(levels, redOnly, {}, {});
    QCOMPARE(int(all.red[255]), int(levels.table()[100]));
    QCOMPARE(int(all.green[255]), 255);
}

// The curve names are keys into the map of the test below and must match it letter for letter.
void TestAdjustments::curvesAtKnownPoints_data()
{
    QTest::addColumn<QString>("curve");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("expected");
    // Brightness 100 shifts by half the range, contrast -100 flattens to the middle grey, contrast
    // 50 steepens about the middle by 100 / 51.
    QTest::newRow("brightness 100 of black") << "brightness 100" << 0 << 128;
    // 200 + 127.5 is past the end and has to stop at 255 rather than wrap round; the next row does
    // the same at 0.
    QTest::newRow("brightness 100 of 200") << "brightness 100" << 200 << 255;
    QTest::newRow("brightness -100 of 100") << "brightness -100" << 100 << 0;
    QTest::newRow("contrast -100 of black") << "contrast -100" << 0 << 128;
    QTest::newRow("contrast -100 of white") << "contrast -100" << 255 << 128;
    // 127.5 + (191 - 127.5) * 100 / 51 = 252, just short of the end, so the slope is checked and
    // not the clamping.
    QTest::newRow("contrast 50 of 191") << "contrast 50" << 191 << 252;
    // 255 * (64 / 255) ^ (1 / 2)
    QTest::newRow("gamma 2 of 64") << "gamma 2" << 64 << 128;
    // 255 * (128 / 255) ^ 2 = 64.25: a gamma below 1 darkens.
    QTest::newRow("gamma 0.5 of 128") << "gamma 0.5" << 128 << 64;
    // The levels lie 127.5 apart: 100 / 127.5 = 0.78 rounds to the middle one, 63 / 127.5 = 0.49
    // in the next row still to black.
    QTest::newRow("posterize 3 of 100") << "posterize 3" << 100 << 128;
    QTest::newRow("posterize 3 of 63") << "posterize 3" << 63 << 0;
}

void TestAdjustments::curvesAtKnownPoints()
{
    QFETCH(QString, curve);
    QFETCH(int, input);
    QFETCH(int, expected);
    const QMap<QString, ChannelTables> curves = {
        {"brightness 100", Adjustments::brightnessContrast(100, 0)},
        {"brightness -100", Adjustments::brightnessContrast(-100, 0)},
        {"contrast -100", Adjustments::brightnessContrast(0, -100)},
        {"contrast 50", Adjustments::brightnessContrast(0, 50)},
        {"gamma 2", Adjustments::gamma(2, 2, 2)},
        {"gamma 0.5", Adjustments::gamma(0.5, 0.5, 0.5)},
        {"posterize 3", Adjustments::posterize(3)},
    };
    // A name not in the map gives default tables here, not an error, so a misspelt row shows up as
    // a wrong value.
    const ChannelTables tables = curves.value(curve);
    QCOMPARE(int(tables.red[size_t(input)]), expected);
    QCOMPARE(int(tables.green[size_t(input)]), expected);
    QCOMPARE(int(tables.blue[size_t(input)]), expected);
}

void TestAdjustments::toneCurvesLiftWhereTheySay()
{
    const ChannelTables::Table shadows = Adjustments::moreShadows().red;
    const ChannelTables::Table highlights = Adjustments::moreHighlights().red;
    // Both curves keep black and white, never darken a value and never reverse the order of two.
    for (const ChannelTables::Table &table : {shadows, highlights}) {
        QCOMPARE(int(table[0]), 0);
        QCOMPARE(int(table[255]), 255);
        for (int i = 1; i < 256; ++i)
            QVERIFY(table[size_t(i)] >= table[size_t(i - 1)] && table[size_t(i)] >= i);
    }
    // Gentle: neither moves any value by more than a tenth of the range.
    QVERIFY(shadows[64] - 64 > shadows[192] - 192);
    // Each curve is compared at a quarter and three quarters of the range, and must lift more at
    // the end it is named for.
    QVERIFY(highlights[192] - 192 > highlights[64] - 64);
    // Measured at 85 and 170, a third and two thirds of the range; 26 is a tenth of 255 rounded
    // up.
    QVERIFY(shadows[85] - 85 <= 26 && highlights[170] - 170 <= 26);
    // Colour balance: a shift of the shadows moves dark values more than bright ones.
    const ChannelTables balance = Adjustments::colourBalance({60, 0, 0}, {}, {0, 0, -60});
    // Red is shifted up in the shadows only, blue down in the highlights only, so the two channels
    // check opposite ends of one set of tables.
    QVERIFY(balance.red[30] - 30 > balance.red[220] - 220);
    QVERIFY(balance.red[30] > 30);
    QVERIFY(220 - balance.blue[220] > 30 - balance.blue[30]);
    // With no shift in either, green has to equal a channel that was never touched.
    QCOMPARE(balance.green, ChannelTables().green);
}

void TestAdjustments::filterBarStepsMoveTheWayTheySay()
{
    // Red lies below the middle, green on it and blue above, so more contrast must push red down
    // and blue up.
    const QRgb middle = qRgb(100, 128, 160);
    const auto apply = [&](const ChannelTables &t) {
        return pixelOf(PixelMapper::apply(onePixelOf(middle), t, nullptr));
    };
    // The steps are read from Adjustments and only the direction is checked, so their size can be
    // changed without touching this test.
    const int step = Adjustments::brightnessStep;
    QVERIFY(qGreen(apply(Adjustments::brightnessContrast(step, 0))) > 128);
    QVERIFY(qGreen(apply(Adjustments::brightnessContrast(-step, 0))) < 128);
    QVERIFY(qBlue(apply(Adjustments::brightnessContrast(0, Adjustments::contrastStep))) > 160);
    QVERIFY(qRed(apply(Adjustments::brightnessContrast(0, Adjustments::contrastStep))) < 100);
    // The gamma step counts in hundredths: a step of 10 would mean a gamma of 1.1.
    const double up = (100 + Adjustments::gammaStep) / 100.0;
    QVERIFY(qGreen(apply(Adjustments::gamma(up, up, up))) > 128);
    const QColor saturated = QColor(pixelOf(Adjustments::hueSaturation(
        onePixelOf(middle), 0, Adjustments::saturationStep, 0, nullptr)));
    QVERIFY(saturated.hslSaturation() > QColor(middle).hslSaturation());
}

void TestAdjustments::alphaAndTransparentPixelsNeverChange_data()
{
    QTest::addColumn<QString>("adjustment");
    QTest::addColumn<QImage::Format>("format");
    // The rows come from the map itself, so an adjustment added there is tested in both formats
    // without further work.
    const QStringList names = everyAdjustment().keys();
    for (const QString &name : names) {
        QTest::newRow(qPrintable(name + " premultiplied"))
            << name << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow(qPrintable(name + " straight")) << name << QImage::Format_ARGB32;
    }
}

void TestAdjustments::alphaAndTransparentPixelsNeverChange()
{
    QFETCH(QString, adjustment);
    QFETCH(QImage::Format, format);
    const QImage image = colourfulImage(format);
    const QImage result = everyAdjustment().value(adjustment)(image, nullptr);
    QCOMPARE(result.size(), image.size());
    QCOMPARE(result.format(), image.format());
    int changed = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The stored words are compared, as pixel() would unpremultiply them first and could hide
        // a change or report another value.
        const auto *before = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const auto *after = reinterpret_cast<const QRgb *>(result.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QCOMPARE(qAlpha(after[x]), qAlpha(before[x]));
            // No exception for invisible colours: even the colour stored under alpha 0 has to stay
            // bit for bit.
            if (qAlpha(before[x]) == 0)
                QCOMPARE(after[x], before[x]);
            changed += after[x] != before[x];
        }
    }
    // An operation that did nothing would pass all the checks above, so at least one pixel has to
    // differ.
    QVERIFY(changed > 0);
}

// The three 32 bit formats are worked in as they are; anything else comes back premultiplied.
void TestAdjustments::resultKeepsTheFormatItWorksIn_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QImage::Format>("expected");
    QTest::newRow("RGB32") << QImage::Format_RGB32 << QImage::Format_RGB32;
    QTest::newRow("ARGB32") << QImage::Format_ARGB32 << QImage::Format_ARGB32;
    QTest::newRow("premultiplied")
        << QImage::Format_ARGB32_Premultiplied << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("grey") << QImage::Format_Grayscale8 << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("indexed") << QImage::Format_Indexed8 << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("RGB888") << QImage::Format_RGB888 << QImage::Format_ARGB32_Premultiplied;
}

void TestAdjustments::resultKeepsTheFormatItWorksIn()
{
    QFETCH(QImage::Format, format);
    QFETCH(QImage::Format, expected);
    const QImage image = colourfulImage(QImage::Format_RGB32).convertToFormat(format);
    const QImage result = PixelMapper::apply(image, Adjustments::negative(), nullptr);
    QCOMPARE(result.format(), expected);
    // Taken from the converted image, not from the colourful one: greyscale has lost its colours
    // and the indexed image may have, and the negative is that of what was really passed in.
    const QImage reference = image.convertToFormat(QImage::Format_RGB32);
    // Every row of the source has the same colours, so one row is enough.
    for (int x = 0; x < image.width(); ++x) {
        const QRgb before = reference.pixel(x, 3);
        QCOMPARE(result.pixel(x, 3),
                 qRgb(255 - qRed(before), 255 - qGreen(before), 255 - qBlue(before)));
    }
}

void TestAdjustments::bandsOnManyThreadsEqualOnePass()
{
    // Large enough for many bands on many threads; each pixel checked against the table alone.
    QImage image(3000, 1400, QImage::Format_ARGB32_Premultiplied);
    // A fixed seed gives the same noise on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps by design.
    quint32 seed = 11;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            // Alpha is forced to 255, where premultiplied and straight colours are the same; the
            // tables can therefore be applied directly to the stored values in the check below.
            line[x] = qPremultiply(seed | 0xff000000u);
        }
    }
    const ChannelTables t = Adjustments::brightnessContrast(-20, 35);
    OperationProgress progress;
    const QImage result = PixelMapper::apply(image, t, &progress);
    // Every band has to report its share, or the sum would stop short of the whole.
    QCOMPARE(progress.fraction(), 1.0);
    // Every seventh row, 200 in all, keeps the check quick.
    for (int y = 0; y < image.height(); y += 7) {
        const auto *before = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const auto *after = reinterpret_cast<const QRgb *>(result.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = before[x];
            QCOMPARE(after[x], qRgb(t.red[qRed(p)], t.green[qGreen(p)], t.blue[qBlue(p)]));
        }
    }
}

void TestAdjustments::cancelStopsBetweenBands()
{
    OperationProgress progress;
    // Atomic because the bands count themselves from several threads at once; it also makes sure
    // that exactly one of them sees the 3 and cancels.
    std::atomic<int> bands{0};
    bool thrown = false;
    try {
        RowParallel::run(4000, 4000, &progress, [&](int, int) {
            if (++bands == 3)
                progress.cancel();
        });
    } catch (const OperationProgress::OperationCancelled &) {
        thrown = true;
    }
    // The exception has to reach the thread that called run, whichever thread cancelled. As for
    // the count below: besides the third band, each other thread may have one more under way, so
    // with 4 threads at most 3 + 3 = 6 bands start.
    QVERIFY(thrown);
    // Only the bands already under way on the other threads finish.
    QVERIFY2(bands < 3 + QThread::idealThreadCount(), qPrintable(QString::number(bands)));

    // The same for a whole adjustment cancelled before it starts.
    thrown = false;
    // The same progress is passed on, still cancelled. The image is never filled, as its pixels do
    // not matter here.
    try {
        Adjustments::autoLevelled(QImage(300, 300, QImage::Format_RGB32), &progress);
    } catch (const OperationProgress::OperationCancelled &) {
        thrown = true;
    }
    QVERIFY(thrown);
}

void TestAdjustments::recyclingNeverWritesIntoAnImageStillHeld()
{
    const QImage image = colourfulImage(QImage::Format_ARGB32_Premultiplied);
    // The reference results are made before recycling begins, so they share no memory with the
    // images under test.
    const QImage negative = PixelMapper::apply(image, Adjustments::negative(), nullptr);
    const QImage posterized = PixelMapper::apply(image, Adjustments::posterize(2), nullptr);
    // Declared before the recycling object, which keeps its address, so that it is destroyed after
    // it.
    QImage buffer;
    const PixelMapper::Recycling recycling(&buffer);
    const QImage first = PixelMapper::apply(image, Adjustments::negative(), nullptr);
    QCOMPARE(first, negative);
    const uchar *memory = nullptr;
    {
        // The first result is still held, so the next goes elsewhere and the first stays.
        const QImage second = PixelMapper::apply(image, Adjustments::posterize(2), nullptr);
        QCOMPARE(second, posterized);
        QCOMPARE(first, negative);
        // constBits, since bits() could detach the image and give it new memory, which would spoil
        // the comparison.
        QVERIFY(second.constBits() != first.constBits());
        // Noted while the second result still exists; later the address is only compared, never
        // read through.
        memory = second.constBits();
    }
    // Once a result is let go of, its memory serves the next one.
    const QImage third = PixelMapper::apply(image, Adjustments::negative(), nullptr);
    QCOMPARE(third.constBits(), memory);
    QCOMPARE(third, negative);
    QCOMPARE(first, negative);
}

// Images and tables need no application object, so none is created. The moc output is included
// below because the class with Q_OBJECT is declared in this source file.
QTEST_APPLESS_MAIN(TestAdjustments)
#include "tst_adjustments.moc"
