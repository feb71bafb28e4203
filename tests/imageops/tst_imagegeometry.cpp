/*
 * Checks image functions that take a QImage and return a new image, a size or a rectangle, on
 * small pictures made in memory. The helpers build pictures whose right result can be worked out
 * by hand or by a short formula, which the tests then compare pixel by pixel or at telling points.
 * Functions ending in _data fill the table from which the test of the same name fetches one row
 * per run. The tests share no state and can run in any order.
 */
#include "ColourReduction.h"
#include "ImageGeometry.h"
#include "ImageResize.h"
#include "ImageTransparency.h"

#include <QtTest>

#include <set>

namespace {
// QImage's == compares formats as well as pixels, so the pictures are built in the format the
// results are expected to have.
constexpr QImage::Format documentFormat = QImage::Format_ARGB32_Premultiplied;

// A 3 x 2 image whose every pixel differs, so any misplaced pixel shows.
QImage distinctPixels(int width = 3, int height = 2)
{
    QImage image(width, height, documentFormat);
    // Red counts columns and green counts rows: pixel (2, 1) is (90, 50, 200). The widest picture
    // used here has 7 columns and reaches red 250, still within a byte.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(10 + 40 * x, 10 + 40 * y, 200));
    return image;
}

QImage solid(const QSize &size, const QColor &colour)
{
    QImage image(size, documentFormat);
    image.fill(colour);
    return image;
}

// `inner` on a border of `border` pixels of `frame`.
QImage framedImage(const QImage &inner, int border, const QColor &frame)
{
    // Built by hand, not with ImageGeometry::framed, so that the crop test does not depend on
    // another function under test. A 4 x 3 picture with border 5 becomes 14 x 13.
    QImage image = solid(inner.size() + QSize(2 * border, 2 * border), frame);
    for (int y = 0; y < inner.height(); ++y)
        for (int x = 0; x < inner.width(); ++x)
            image.setPixel(x + border, y + border, inner.pixel(x, y));
    return image;
}
} // namespace

class TestImageGeometry : public QObject
{
    Q_OBJECT
private slots:
    void canvasSizeAnchors_data();
    void canvasSizeAnchors();
    void canvasSizeFillsWithColour();
    void skewByZeroIsTheIdentity();
    void skewGrowsTheCanvas();
    void offsets_data();
    void offsets();
    void automaticCrop_data();
    void automaticCrop();
    void fittedSizes_data();
    void fittedSizes();
    void frameSurroundsTheImage();
    void dropShadowLiesBehindTheImage();
    void lanczosKeepsAFlatColour_data();
    void lanczosKeepsAFlatColour();
    void defaultResamplingByImageSize();
    void transparentColourAtToleranceZeroTouchesOnlyThatColour();
    void transparentColourWithTolerance();
    void automaticTransparencyLeavesEnclosedBackground();
    void maskBecomesAlpha();
    void indexedModeLeavesAtMostNColours_data();
    void indexedModeLeavesAtMostNColours();
};

void TestImageGeometry::canvasSizeAnchors_data()
{
    // Column and row name the anchor, 0 to 2 from left to right and from top to bottom. The point
    // is where the old top left corner lands in the new canvas.
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("at");
    // Growing 3 x 2 to 6 x 5: three columns and three rows more to share.
    QTest::newRow("top left") << 0 << 0 << QSize(6, 5) << QPoint(0, 0);
    // An odd remainder is split with the smaller half first: of three new columns, one goes to the
    // left and two to the right.
    QTest::newRow("top") << 1 << 0 << QSize(6, 5) << QPoint(1, 0);
    QTest::newRow("top right") << 2 << 0 << QSize(6, 5) << QPoint(3, 0);
    QTest::newRow("left") << 0 << 1 << QSize(6, 5) << QPoint(0, 1);
    QTest::newRow("centre") << 1 << 1 << QSize(6, 5) << QPoint(1, 1);
    QTest::newRow("right") << 2 << 1 << QSize(6, 5) << QPoint(3, 1);
    QTest::newRow("bottom left") << 0 << 2 << QSize(6, 5) << QPoint(0, 3);
    QTest::newRow("bottom") << 1 << 2 << QSize(6, 5) << QPoint(1, 3);
    QTest::newRow("bottom right") << 2 << 2 << QSize(6, 5) << QPoint(3, 3);
    // Shrinking crops, from the side the anchor names.
    QTest::newRow("shrink top left") << 0 << 0 << QSize(2, 1) << QPoint(0, 0);
    // Halves round down below zero too: one row less gives -0.5 and so -1, where plain integer
    // division would give 0. The pixel kept is (1, 1), from the bottom row.
    QTest::newRow("shrink centre") << 1 << 1 << QSize(1, 1) << QPoint(-1, -1);
    QTest::newRow("shrink bottom right") << 2 << 2 << QSize(2, 1) << QPoint(-1, -1);
}

void TestImageGeometry::canvasSizeAnchors()
{
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QSize, size);
    QFETCH(QPoint, at);
    const QImage image = distinctPixels();
    const QImage result = ImageGeometry::canvasSized(image, size, {column, row});
    QCOMPARE(result.size(), size);
    QCOMPARE(result.format(), documentFormat);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Maps a result pixel back to its source. With at = (1, 1), result (3, 2) comes from
            // (2, 1), while (0, 0) comes from (-1, -1), outside the image, and has to be
            // transparent.
            const QPoint from = QPoint(x, y) - at;
            const QRgb expected = image.rect().contains(from) ? image.pixel(from) : 0;
            QCOMPARE(result.pixel(x, y), expected);
        }
}

void TestImageGeometry::canvasSizeFillsWithColour()
{
    const QImage result =
        ImageGeometry::canvasSized(distinctPixels(), QSize(5, 4), {0, 0}, QColor(Qt::red));
    // Anchored at the top left, the 3 x 2 image leaves (4, 3) to the fill colour.
    QCOMPARE(result.pixel(4, 3), qRgb(255, 0, 0));
    QCOMPARE(result.pixel(0, 0), distinctPixels().pixel(0, 0));
    // A size without area gives a null image.
    QVERIFY(ImageGeometry::canvasSized(distinctPixels(), QSize(0, 4), {0, 0}).isNull());
}

void TestImageGeometry::skewByZeroIsTheIdentity()
{
    const QImage image = distinctPixels(7, 5);
    // Exact equality: an angle of zero must not resample, shift or soften a pixel.
    QCOMPARE(ImageGeometry::skewed(image, 0, 0), image);
    QCOMPARE(ImageGeometry::skewedSize(image.size(), 0, 0), image.size());
}

void TestImageGeometry::skewGrowsTheCanvas()
{
    // 45 degrees: each row slides one pixel further than the one above it.
    const QImage image = solid(QSize(10, 4), Qt::blue);
    const QImage result = ImageGeometry::skewed(image, 45, 0);
    // The tangent of 45 degrees is 1, so 4 rows add 4 columns to the 10. The clear corners at top
    // right and bottom left show the direction: lower rows move to the right.
    QCOMPARE(result.size(), QSize(14, 4));
    QCOMPARE(qAlpha(result.pixel(13, 0)), 0);
    QCOMPARE(qAlpha(result.pixel(0, 3)), 0);
    QCOMPARE(result.pixel(6, 2), qRgb(0, 0, 255));
    // Each direction grows by the original other side: 10 + 4 wide and 4 + 10 high. Taking the
    // already widened 14 for the height would give 18.
    QCOMPARE(ImageGeometry::skewedSize(QSize(10, 4), -45, 45), QSize(14, 14));
    // Negative angles grow the canvas just as far.
    QCOMPARE(ImageGeometry::skewed(image, -45, 0).size(), QSize(14, 4));
}

void TestImageGeometry::offsets_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("wrap");
    // Offsets by whole multiples of the 3 x 2 size have to give the image back unchanged, for
    // negative values as well.
    QTest::newRow("by the size, wrapping") << 3 << 2 << true;
    QTest::newRow("by twice the negative size, wrapping") << -6 << -4 << true;
    QTest::newRow("by one, wrapping") << 1 << -1 << true;
    QTest::newRow("by one, uncovering") << 1 << 1 << false;
    // Five is more than the three columns, so no source pixel remains and the result is fully
    // transparent.
    QTest::newRow("beyond the image, uncovering") << 5 << 0 << false;
}

void TestImageGeometry::offsets()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, wrap);
    const QImage image = distinctPixels();
    const QImage result = ImageGeometry::offset(image, dx, dy, wrap);
    QCOMPARE(result.size(), image.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QPoint from(x - dx, y - dy);
            // In C++ the remainder takes the sign of the dividend, so the size is added before a
            // second remainder: -1 % 3 is -1, and (-1 + 3) % 3 gives column 2. The 3 and 2 are the
            // size of distinctPixels().
            if (wrap)
                from = QPoint(((from.x() % 3) + 3) % 3, ((from.y() % 2) + 2) % 2);
            const QRgb expected = image.rect().contains(from) ? image.pixel(from) : 0;
            QCOMPARE(result.pixel(x, y), expected);
        }
}

void TestImageGeometry::automaticCrop_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QRect>("expected");
    const QImage inner = distinctPixels(4, 3);
    QTest::newRow("framed") << framedImage(inner, 5, Qt::white) << QRect(5, 5, 4, 3);
    QTest::newRow("frame within tolerance") << [&] {
        QImage image = framedImage(inner, 2, QColor(250, 250, 250));
        image.setPixel(0, 7, qRgb(246, 252, 250));
        return image;
    }() << QRect(2, 2, 4, 3);
    // With nothing but border there is no content to keep, and the whole image is returned instead
    // of an empty rectangle.
    QTest::newRow("uniform") << solid(QSize(6, 6), Qt::green) << QRect(0, 0, 6, 6);
    // No edge row or column has a single colour, so nothing may be cut.
    QTest::newRow("no border") << inner << QRect(0, 0, 4, 3);
    // Anchoring at the right puts three new columns on the left. They have the colour of the
    // image's own corner, but its first column also holds other colours, so the cut has to stop at
    // x = 3.
    QTest::newRow("border on one side")
        << ImageGeometry::canvasSized(inner, QSize(7, 3), {2, 0}, inner.pixel(0, 0))
        << QRect(3, 0, 4, 3);
}

void TestImageGeometry::automaticCrop()
{
    QFETCH(QImage, image);
    QFETCH(QRect, expected);
    QCOMPARE(ImageGeometry::automaticCropRect(image), expected);
}

void TestImageGeometry::fittedSizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");
    // The smaller of the two ratios decides: 100/400 against 100/200 gives a quarter, hence 100 x
    // 50.
    QTest::newRow("wide into square") << QSize(400, 200) << QSize(100, 100) << QSize(100, 50);
    QTest::newRow("tall into square") << QSize(200, 400) << QSize(100, 100) << QSize(50, 100);
    QTest::newRow("enlarged") << QSize(10, 20) << QSize(300, 300) << QSize(150, 300);
    // One row scaled by 10/1000 would round to none; a side is kept at one pixel or more so the
    // size stays usable.
    QTest::newRow("a sliver keeps a pixel") << QSize(1000, 1) << QSize(10, 10) << QSize(10, 1);
}

void TestImageGeometry::fittedSizes()
{
    QFETCH(QSize, size);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    QCOMPARE(ImageGeometry::fittedSize(size, box), expected);
}

void TestImageGeometry::frameSurroundsTheImage()
{
    const QImage image = distinctPixels();
    const QImage result = ImageGeometry::framed(image, 2, Qt::black);
    QCOMPARE(result.size(), QSize(7, 6));
    QCOMPARE(result.copy(2, 2, 3, 2), image);
    // Two opposite corners and two points that touch the picture, which covers columns 2 to 4 and
    // rows 2 to 3: (1, 3) is just left of it and (4, 4) just below.
    for (const QPoint &p : {QPoint(0, 0), QPoint(6, 5), QPoint(1, 3), QPoint(4, 4)})
        QCOMPARE(result.pixel(p), qRgb(0, 0, 0));
}

void TestImageGeometry::dropShadowLiesBehindTheImage()
{
    const QImage image = solid(QSize(20, 10), Qt::red);
    QPoint at;
    // The result is larger than the image, and at receives the place of the image's top left
    // corner in it.
    const QImage result = ImageGeometry::dropShadowed(image, QPoint(4, 3), 6, Qt::black, 0.5, &at);
    QCOMPARE(result.size(), ImageGeometry::dropShadowBounds(image.size(), QPoint(4, 3), 6).size());
    // The image is opaque, so the shadow beneath it must not alter a single pixel.
    QCOMPARE(result.copy(QRect(at, image.size())), image);
    // Below and right of the image: the shadow, at most half opaque and fading outwards.
    const QPoint inside = at + QPoint(21, 8);
    QVERIFY(qAlpha(result.pixel(inside)) > 0);
    QVERIFY(qAlpha(result.pixel(inside)) <= 128);
    QVERIFY(qAlpha(result.pixel(result.width() - 1, result.height() - 1)) <
            qAlpha(result.pixel(inside)));
    // Above and left, where the shadow does not reach, nothing.
    QCOMPARE(qAlpha(result.pixel(0, 0)), 0);
    // Without blur, the shadow is the image's shape exactly.
    const QImage sharp = ImageGeometry::dropShadowed(image, QPoint(2, 2), 0, Qt::black, 1.0);
    QCOMPARE(sharp.size(), QSize(22, 12));
    QCOMPARE(sharp.pixel(21, 11), qRgb(0, 0, 0));
    // Moved down by two, the shadow starts at row 2, so the top right corner stays clear.
    QCOMPARE(qAlpha(sharp.pixel(21, 0)), 0);
}

void TestImageGeometry::lanczosKeepsAFlatColour_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("enlarged") << QSize(123, 77);
    QTest::newRow("shrunk") << QSize(9, 5);
    QTest::newRow("one pixel") << QSize(1, 1);
}

void TestImageGeometry::lanczosKeepsAFlatColour()
{
    QFETCH(QSize, size);
    // On a flat colour the filter weights have to add up to one at each pixel, the edges included;
    // otherwise the colour would drift. The comparison allows no rounding error and covers alpha
    // too.
    const QColor colour(37, 140, 201);
    const QImage result =
        ImageResize::resized(solid(QSize(40, 30), colour), size, nullptr, ImageResize::Lanczos);
    QCOMPARE(result.size(), size);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            QCOMPARE(result.pixel(x, y), colour.rgb());
}

void TestImageGeometry::defaultResamplingByImageSize()
{
    // The limit belongs to the lower side: a width of 256 still takes the nearest pixel, 257 is
    // the first to be filtered.
    QCOMPARE(ImageResize::defaultResampling(QSize(256, 64)), ImageResize::NearestNeighbour);
    QCOMPARE(ImageResize::defaultResampling(QSize(257, 64)), ImageResize::Lanczos);
}

void TestImageGeometry::transparentColourAtToleranceZeroTouchesOnlyThatColour()
{
    QImage image = distinctPixels();
    // Pixel (1, 1) already has this colour, so two pixels match. The one at (0, 1) is a single red
    // level away and has to survive.
    image.setPixel(2, 1, qRgb(50, 50, 200));
    image.setPixel(0, 1, qRgb(51, 50, 200));
    const QImage result = ImageTransparency::colourMadeTransparent(image, QColor(50, 50, 200), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            QCOMPARE(result.pixel(x, y),
                     image.pixel(x, y) == qRgb(50, 50, 200) ? 0u : image.pixel(x, y));
}

void TestImageGeometry::transparentColourWithTolerance()
{
    QImage image = solid(QSize(3, 1), QColor(100, 100, 100));
    // The tolerance applies to each channel and includes its limit: differences of 10, 5 and 0
    // pass at 10, although their sum is 15. The next pixel is 11 off in red and stays.
    image.setPixel(1, 0, qRgb(110, 95, 100));
    image.setPixel(2, 0, qRgb(111, 100, 100));
    const QImage result =
        ImageTransparency::colourMadeTransparent(image, QColor(100, 100, 100), 10);
    QCOMPARE(qAlpha(result.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(result.pixel(1, 0)), 0);
    QCOMPARE(result.pixel(2, 0), qRgb(111, 100, 100));
}

void TestImageGeometry::automaticTransparencyLeavesEnclosedBackground()
{
    // White background, a black ring, white again inside the ring.
    QImage image = solid(QSize(7, 7), Qt::white);
    // Draws the four sides of a closed square from (1, 1) to (5, 5), leaving a one-pixel margin
    // outside it.
    for (int i = 1; i < 6; ++i)
        for (const QPoint &p : {QPoint(i, 1), QPoint(i, 5), QPoint(1, i), QPoint(5, i)})
            image.setPixel(p, qRgb(0, 0, 0));
    const QImage result = ImageTransparency::backgroundMadeTransparent(image);
    QCOMPARE(qAlpha(result.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(result.pixel(6, 3)), 0);
    QCOMPARE(result.pixel(1, 1), qRgb(0, 0, 0));
    // The centre is as white as the margin but cut off from it by the ring. Matching by colour
    // alone would clear it too.
    QCOMPARE(result.pixel(3, 3), qRgb(255, 255, 255));
}

void TestImageGeometry::maskBecomesAlpha()
{
    const QImage image = solid(QSize(4, 2), QColor(200, 10, 10));
    QImage mask(2, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, qRgb(255, 255, 255));
    mask.setPixel(1, 0, qRgb(0, 0, 0));
    // The default scaling takes the nearest pixel, so the mask gets no greys: columns 0 and 1 are
    // white and keep the image, 2 and 3 are black and clear it.
    const QImage result = ImageTransparency::withMask(image, mask.scaled(4, 2));
    QCOMPARE(result.size(), image.size());
    QCOMPARE(result.pixel(0, 0), qRgb(200, 10, 10));
    QCOMPARE(qAlpha(result.pixel(3, 1)), 0);
}

void TestImageGeometry::indexedModeLeavesAtMostNColours_data()
{
    QTest::addColumn<int>("colours");
    QTest::addColumn<bool>("dither");
    for (int n : {2, 16, 256})
        for (bool dither : {false, true})
            QTest::addRow("%d colours%s", n, dither ? ", dithered" : "") << n << dither;
}

void TestImageGeometry::indexedModeLeavesAtMostNColours()
{
    QFETCH(int, colours);
    QFETCH(bool, dither);
    // A gradient of far more colours than any palette holds.
    QImage image(200, 120, documentFormat);
    // Red follows x and green follows y, so no two of the 24000 pixels share a colour.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y * 2, (x + y) % 256));
    const QImage result = ColourReduction::reduced(image, colours, dither);
    QCOMPARE(result.size(), image.size());
    QVERIFY(ColourReduction::distinctColours(result) <= colours);
    // The lower bound catches a palette that is hardly used: with 256 allowed, at least 128 have
    // to appear.
    QVERIFY(ColourReduction::distinctColours(result) >= colours / 2);
    // An image that already has few colours keeps them exactly.
    const QImage few = distinctPixels();
    // Six colours fit into 16, so neither the palette nor dithering may change a pixel.
    QCOMPARE(ColourReduction::reduced(few, 16, dither), few);
}

// QImage works without a GUI application object, so these tests need no display.
QTEST_GUILESS_MAIN(TestImageGeometry)
#include "tst_imagegeometry.moc"
