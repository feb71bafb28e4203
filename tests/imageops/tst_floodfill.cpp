#include "FloodFill.h"
#include "MagickBridge.h"
#include "SelectionMask.h"

#include <QPainter>
#include <QtTest>

#include <queue>
#include <random>

namespace {

QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

void paintRect(QImage &image, const QRect &rect, const QColor &color)
{
    QPainter painter(&image);
    painter.fillRect(rect, color);
}

// Pixels of `image` with exactly `color`, by straight red, green and blue.
int countColor(const QImage &image, QRgb color)
{
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < straight.height(); ++y)
        for (int x = 0; x < straight.width(); ++x)
            count += (straight.pixel(x, y) & 0xffffff) == (color & 0xffffff);
    return count;
}

// The plain breadth-first flood the fill must agree with: 4-connected pixels whose red, green
// and blue lie within `tolerance` of the seed's.
QVector<bool> referenceArea(const QImage &image, const QPoint &seed, int tolerance)
{
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    const int width = straight.width();
    const QRgb target = straight.pixel(seed);
    auto similar = [&](const QPoint &p) {
        const QRgb c = straight.pixel(p);
        const int r = qRed(c) - qRed(target), g = qGreen(c) - qGreen(target),
                  b = qBlue(c) - qBlue(target);
        return r * r + g * g + b * b <= tolerance * tolerance;
    };
    QVector<bool> area(width * straight.height(), false);
    std::queue<QPoint> queue;
    queue.push(seed);
    area[seed.y() * width + seed.x()] = true;
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop();
        for (const QPoint &step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint n = p + step;
            if (!straight.valid(n) || area[n.y() * width + n.x()] || !similar(n))
                continue;
            area[n.y() * width + n.x()] = true;
            queue.push(n);
        }
    }
    return area;
}

// The wand's mask of an area: 255 inside, 0 outside.
QImage maskOf(const QVector<bool> &area, int width, int height)
{
    QImage mask(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar *line = mask.scanLine(y);
        for (int x = 0; x < width; ++x)
            line[x] = area[y * width + x] ? 255 : 0;
    }
    return mask;
}

// Each row's leftmost marked pixel top down, then each row's rightmost bottom up.
QPolygon outlineOf(const QVector<bool> &area, int width, int height)
{
    QPolygon outline;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (area[y * width + x]) {
                outline << QPoint(x, y);
                break;
            }
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x)
            if (area[y * width + x]) {
                outline << QPoint(x, y);
                break;
            }
    return outline;
}

// `fraction` of the pixels get a random one of `noiseColors`, the rest `background`.
QImage noiseImage(int width, int height, double fraction, const QVector<QRgb> &noiseColors,
                  QRgb background, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::uniform_int_distribution<int> pick(0, noiseColors.size() - 1);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = chance(random) < fraction ? noiseColors[pick(random)] : background;
    }
    return image;
}

QVector<QRgb> greyLevels(int from, int to, int step)
{
    QVector<QRgb> levels;
    for (int level = from; level <= to; level += step)
        levels << qRgb(level, level, level);
    return levels;
}

// The formats the bucket fills in place, for the rows of a table.
const QVector<QImage::Format> inPlaceFormats = {QImage::Format_RGB32, QImage::Format_ARGB32,
                                                QImage::Format_ARGB32_Premultiplied};

QString formatName(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
        return QStringLiteral("RGB32");
    case QImage::Format_ARGB32:
        return QStringLiteral("ARGB32");
    default:
        return QStringLiteral("premultiplied");
    }
}

// Two colours on a white ground, an anti-aliased disc with a soft edge, and translucent pixels of
// the ground's colour behind a wall: areas for every kind of fill.
QImage mixedImage(QImage::Format format)
{
    QImage image(90, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 30, 30), QColor(200, 30, 30));
    painter.fillRect(QRect(40, 0, 3, 60), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 90, 200));
    painter.drawEllipse(QPoint(20, 45), 12, 12);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(60, 10, 20, 20), QColor(255, 255, 255, 90));
    painter.end();
    return image.convertToFormat(format);
}

} // namespace

class TestFloodFill : public QObject
{
    Q_OBJECT
private slots:
    void fillDisc();
    void fillBlackKeepsOtherBlack();
    void fillStopsAtOneStep();
    void fillIsOpaqueAndStraight();
    void fillAgainstReference_data();
    void fillAgainstReference();
    void fillOutsideImageChangesNothing();
    void fillInPlace_data();
    void fillInPlace();
    void fillInPlaceInsideSelection_data();
    void fillInPlaceInsideSelection();

    void wandOutline_data();
    void wandOutline();
    void wandToleranceZeroAgainstThirty();
    void wandAgainstReference_data();
    void wandAgainstReference();
    void wandReadsPremultipliedPixelsAsTheConversionDoes();
    void fillWithTheClickedColourMakesTheAreaOpaque();
    void wandOutsideImageIsEmpty();
};

void TestFloodFill::fillDisc()
{
    QImage image = whiteImage(60, 60);
    {
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        painter.drawEllipse(QPoint(30, 30), 20, 20);
    }
    const int disc = countColor(image, qRgb(255, 0, 0));
    const int white = countColor(image, qRgb(255, 255, 255));

    const QImage blueDisc = MagickBridge::instance()->floodFill(image, QPoint(30, 30), Qt::blue);
    QCOMPARE(countColor(blueDisc, qRgb(0, 0, 255)), disc);
    QCOMPARE(countColor(blueDisc, qRgb(255, 255, 255)), white);

    const QImage greenWhite = MagickBridge::instance()->floodFill(image, QPoint(0, 0), Qt::green);
    QCOMPARE(countColor(greenWhite, qRgb(0, 255, 0)), white);
    QCOMPARE(countColor(greenWhite, qRgb(255, 0, 0)), disc);
}

void TestFloodFill::fillBlackKeepsOtherBlack()
{
    QImage image = whiteImage(40, 20);
    paintRect(image, QRect(2, 2, 10, 10), Qt::black);
    paintRect(image, QRect(20, 2, 10, 10), Qt::black);

    const QImage result = MagickBridge::instance()->floodFill(image, QPoint(5, 5), Qt::red);
    QCOMPARE(countColor(result, qRgb(255, 0, 0)), 100);
    QCOMPARE(countColor(result, qRgb(0, 0, 0)), 100);
    QCOMPARE(result.pixel(25, 5), qRgb(0, 0, 0));
}

void TestFloodFill::fillStopsAtOneStep()
{
    // A column one level off the clicked white splits the image: no tolerance in the bucket.
    QImage image = whiteImage(30, 10);
    paintRect(image, QRect(15, 0, 1, 10), QColor(254, 255, 255));
    const QImage result = FloodFill::fill(image, QPoint(0, 0), Qt::blue);
    QCOMPARE(countColor(result, qRgb(0, 0, 255)), 150);
    QCOMPARE(result.pixel(15, 5), qRgb(254, 255, 255));
    QCOMPARE(result.pixel(20, 5), qRgb(255, 255, 255));
}

void TestFloodFill::fillIsOpaqueAndStraight()
{
    // Transparent pixels are black by colour, so they fill along with black, and become opaque.
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    paintRect(image, QRect(0, 0, 5, 10), Qt::black);
    const QImage result = FloodFill::fill(image, QPoint(8, 8), QColor(0, 128, 0, 10));
    QCOMPARE(result.format(), QImage::Format_ARGB32);
    QCOMPARE(result.size(), image.size());
    QCOMPARE(result.pixel(0, 0), qRgba(0, 128, 0, 255));
    QCOMPARE(result.pixel(9, 9), qRgba(0, 128, 0, 255));
}

void TestFloodFill::fillAgainstReference_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QPoint>("seed");
    QTest::addColumn<int>("tolerance");
    const QVector<QRgb> black{qRgb(0, 0, 0)};
    const QRgb white = qRgb(255, 255, 255);
    // Dense noise percolates into one huge ragged area: the case that overflows fixed stacks.
    QTest::newRow("62% noise, fill the noise")
        << noiseImage(600, 450, 0.62, black, white, 1) << QPoint(-1, -1) << 0;
    QTest::newRow("70% noise, 1000 x 1000")
        << noiseImage(1000, 1000, 0.70, black, white, 2) << QPoint(-1, -1) << 0;
    QTest::newRow("35% noise, fill the background")
        << noiseImage(400, 300, 0.35, black, white, 3) << QPoint(0, 0) << 0;
    QTest::newRow("three colours")
        << noiseImage(300, 300, 0.5, {qRgb(255, 0, 0), qRgb(0, 0, 255)}, white, 4)
        << QPoint(150, 150) << 0;
    QImage lines = whiteImage(101, 101);
    {
        // A comb: long teeth that the fill must enter one by one from the spine.
        QPainter painter(&lines);
        painter.setPen(Qt::black);
        for (int x = 1; x < 101; x += 2)
            painter.drawLine(x, 0, x, 99);
    }
    QTest::newRow("comb") << lines << QPoint(0, 50) << 0;
    QTest::newRow("single pixel image") << whiteImage(1, 1) << QPoint(0, 0) << 0;

    // The bucket's tolerance: an anti-aliased disc is filled up to its soft edge, a gradient as
    // far as it stays near the clicked colour, noise of two near colours as one area.
    QImage disc = whiteImage(120, 90);
    {
        QPainter painter(&disc);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 30, 30));
        painter.drawEllipse(QPoint(60, 45), 35, 35);
    }
    QTest::newRow("anti-aliased disc, tolerance 120") << disc << QPoint(60, 45) << 120;
    QTest::newRow("anti-aliased disc, tolerance 0") << disc << QPoint(60, 45) << 0;
    QImage gradient(256, 40, QImage::Format_RGB32);
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 40; ++y)
            gradient.setPixel(x, y, qRgb(x, 255 - x, 128));
    QTest::newRow("gradient, tolerance 30") << gradient << QPoint(128, 20) << 30;
    QTest::newRow("near colours, tolerance 10")
        << noiseImage(300, 200, 0.5, {qRgb(100, 100, 100)}, qRgb(104, 102, 100), 5) << QPoint(0, 0)
        << 10;
}

void TestFloodFill::fillAgainstReference()
{
    QFETCH(QImage, image);
    QFETCH(QPoint, seed);
    QFETCH(int, tolerance);
    if (seed.x() < 0) {
        // Start on a black pixel in the middle of the image.
        seed = QPoint(image.width() / 2, image.height() / 2);
        while (image.pixel(seed) != qRgb(0, 0, 0))
            seed.rx()++;
    }
    const QVector<bool> area = referenceArea(image, seed, tolerance);
    // Near the clicked colour, so that filled pixels would count as in the area again.
    const QColor fill = tolerance > 0 ? QColor(image.pixel(seed)).lighter(101) : QColor(1, 2, 3);
    const QImage result = FloodFill::fill(image, seed, fill, nullptr, tolerance);
    const QImage before = image.convertToFormat(QImage::Format_ARGB32);
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb expected = area[y * image.width() + x] ? fill.rgb() : before.pixel(x, y);
            wrong += result.pixel(x, y) != expected;
        }
    QCOMPARE(wrong, 0);
}

void TestFloodFill::fillOutsideImageChangesNothing()
{
    const QImage image = whiteImage(10, 10);
    for (const QPoint &point : {QPoint(-1, 0), QPoint(10, 3), QPoint(4, 10), QPoint(0, -5)})
        QCOMPARE(FloodFill::fill(image, point, Qt::red), image);
}

void TestFloodFill::fillInPlace_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QPoint>("seed");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QColor>("color");
    for (QImage::Format format : inPlaceFormats) {
        const QImage image = mixedImage(format);
        const QString name = formatName(format);
        QTest::newRow(qPrintable(name + ", red square"))
            << image << QPoint(5, 5) << 0 << QColor(Qt::green);
        QTest::newRow(qPrintable(name + ", the white ground up to the wall"))
            << image << QPoint(35, 5) << 0 << QColor(Qt::blue);
        QTest::newRow(qPrintable(name + ", soft disc, tolerance 150"))
            << image << QPoint(20, 45) << 150 << QColor(Qt::yellow);
        QTest::newRow(qPrintable(name + ", translucent white in clicked colour"))
            << image << QPoint(70, 20) << 0 << QColor(Qt::white);
        QTest::newRow(qPrintable(name + ", the same colour"))
            << image << QPoint(5, 5) << 0 << QColor(200, 30, 30);
        QTest::newRow(qPrintable(name + ", ragged noise"))
            << noiseImage(300, 200, 0.6, {qRgb(0, 0, 0)}, qRgb(255, 255, 255), 9)
                   .convertToFormat(format)
            << QPoint(0, 0) << 0 << QColor(Qt::red);
    }
}

// The region is the reference area, painting it keeps the format and every other byte, and the
// painted pixels are what the copying fill makes of them.
void TestFloodFill::fillInPlace()
{
    QFETCH(QImage, image);
    QFETCH(QPoint, seed);
    QFETCH(int, tolerance);
    QFETCH(QColor, color);
    if (!image.valid(seed) || referenceArea(image, seed, tolerance).isEmpty())
        QFAIL("bad row");
    const QVector<bool> area = referenceArea(image, seed, tolerance);
    const FillRegion region = FloodFill::region(image, seed, tolerance);
    QImage painted = image.copy();
    const bool changes = region.changes(painted, color);
    const QRect rect = region.paint(painted, color);
    QCOMPARE(painted.format(), image.format());
    QCOMPARE(rect, region.boundingRect());
    const QRgb fill = color.rgb() | 0xff000000u;
    int wrong = 0;
    bool changed = false;
    for (int y = 0; y < image.height(); ++y) {
        const auto *before = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const auto *after = reinterpret_cast<const QRgb *>(painted.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = area[y * image.width() + x];
            wrong += region.contains(QPoint(x, y)) != inside;
            wrong += after[x] != (inside ? fill : before[x]);
            wrong += inside && !rect.contains(x, y);
            changed = changed || after[x] != before[x];
        }
    }
    QCOMPARE(wrong, 0);
    QCOMPARE(changes, changed);
    QCOMPARE(painted.convertToFormat(QImage::Format_ARGB32),
             FloodFill::fill(image, seed, color, nullptr, tolerance));
}

void TestFloodFill::fillInPlaceInsideSelection_data()
{
    QTest::addColumn<QImage>("image");
    for (QImage::Format format : inPlaceFormats)
        QTest::newRow(qPrintable(formatName(format))) << mixedImage(format);
}

// Inside a selection with an anti-aliased edge the fill blends by coverage as a filter's result
// does, and outside it not a byte changes.
void TestFloodFill::fillInPlaceInsideSelection()
{
    QFETCH(QImage, image);
    QPainterPath path;
    path.addEllipse(QRectF(10.5, 5.5, 50, 40));
    const SelectionMask selection = SelectionMask::fromPath(image.size(), path, true);
    const QColor color(10, 200, 120);
    const FillRegion region = FloodFill::region(image, QPoint(35, 5), 0);
    QImage whole = image.copy();
    region.paint(whole, color);
    QImage painted = image.copy();
    QVERIFY(region.changes(painted, color, selection.mask()));
    region.paint(painted, color, selection.mask());
    QCOMPARE(painted.format(), image.format());
    QCOMPARE(painted, selection.blend(image, whole));
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (selection.coverageAt(QPoint(x, y)) == 0)
                outside += reinterpret_cast<const QRgb *>(painted.constScanLine(y))[x] !=
                           reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
    QCOMPARE(outside, 0);
    // A selection that misses the area leaves nothing to change.
    const SelectionMask elsewhere = SelectionMask::rectangle(image.size(), QRect(0, 0, 20, 20));
    QVERIFY(!region.changes(image, color, elsewhere.mask()));
}

void TestFloodFill::wandOutline_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<bool>("matchAll");
    QTest::addColumn<QPolygon>("outline");

    QImage square = whiteImage(20, 20);
    paintRect(square, QRect(5, 6, 4, 3), Qt::black);
    QTest::newRow("inside a black square")
        << square << QPoint(6, 7) << 0 << false
        << QPolygon({{5, 6}, {5, 7}, {5, 8}, {8, 8}, {8, 7}, {8, 6}});
    QPolygon whole;
    for (int y = 0; y < 20; ++y)
        whole << QPoint(0, y);
    for (int y = 19; y >= 0; --y)
        whole << QPoint(19, y);
    // The existing black counts as selected, but the white touches both sides of every row.
    QTest::newRow("white around a black square") << square << QPoint(0, 0) << 0 << false << whole;

    QImage frame = whiteImage(6, 4);
    {
        QPainter painter(&frame);
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, 5, 3);
    }
    QTest::newRow("one-pixel black frame")
        << frame << QPoint(2, 1) << 0 << false
        << QPolygon({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {5, 3}, {5, 2}, {5, 1}, {5, 0}});

    QImage stacked = whiteImage(10, 12);
    paintRect(stacked, QRect(2, 1, 3, 2), Qt::red);
    paintRect(stacked, QRect(4, 7, 2, 2), Qt::red);
    QTest::newRow("upper of two squares")
        << stacked << QPoint(3, 1) << 0 << false << QPolygon({{2, 1}, {2, 2}, {4, 2}, {4, 1}});
    QTest::newRow("upper of two squares, Color")
        << stacked << QPoint(3, 1) << 0 << true
        << QPolygon({{2, 1}, {2, 2}, {4, 7}, {4, 8}, {5, 8}, {5, 7}, {4, 2}, {4, 1}});

    QImage sideBySide = whiteImage(12, 5);
    paintRect(sideBySide, QRect(1, 1, 2, 2), Qt::red);
    paintRect(sideBySide, QRect(7, 1, 2, 2), Qt::red);
    // Each row's scan stops at its first selected pixel: the left square is met first.
    QTest::newRow("right square, Color selects the left one")
        << sideBySide << QPoint(8, 1) << 0 << true << QPolygon({{1, 1}, {1, 2}, {8, 2}, {8, 1}});
    QTest::newRow("left square, Color misses the right one")
        << sideBySide << QPoint(1, 1) << 0 << true << QPolygon({{1, 1}, {1, 2}, {2, 2}, {2, 1}});

    QImage blackSquares = whiteImage(12, 12);
    paintRect(blackSquares, QRect(1, 1, 2, 2), Qt::black);
    paintRect(blackSquares, QRect(6, 6, 2, 2), Qt::black);
    QTest::newRow("black click, Color keeps other black apart")
        << blackSquares << QPoint(6, 6) << 0 << true << QPolygon({{6, 6}, {6, 7}, {7, 7}, {7, 6}});

    QImage dot = whiteImage(5, 5);
    dot.setPixel(2, 3, qRgb(0, 0, 255));
    QTest::newRow("single pixel") << dot << QPoint(2, 3) << 0 << false
                                  << QPolygon(QVector<QPoint>{{2, 3}, {2, 3}});
}

void TestFloodFill::wandOutline()
{
    QFETCH(QImage, image);
    QFETCH(QPoint, click);
    QFETCH(int, tolerance);
    QFETCH(bool, matchAll);
    QFETCH(QPolygon, outline);
    QCOMPARE(MagickBridge::instance()->selectColorRegion(image, click, tolerance, matchAll),
             outline);
}

void TestFloodFill::wandToleranceZeroAgainstThirty()
{
    // Rings one step apart around a centre: tolerance 0 keeps the centre, 30 reaches further.
    QImage image = whiteImage(21, 21);
    for (int ring = 10; ring >= 0; --ring)
        paintRect(image, QRect(10 - ring, 10 - ring, 2 * ring + 1, 2 * ring + 1),
                  QColor(100 + 5 * ring, 100, 100));
    const QPolygon exact = FloodFill::selectRegion(image, QPoint(10, 10), 0, false);
    QCOMPARE(exact, QPolygon(QVector<QPoint>{{10, 10}, {10, 10}}));
    // Thirty levels of red reach six rings out; the seventh ring is 35 levels away.
    const QPolygon loose = FloodFill::selectRegion(image, QPoint(10, 10), 30, false);
    QCOMPARE(loose.size(), 2 * 13);
    QCOMPARE(loose.first(), QPoint(4, 4));
    QCOMPARE(loose.last(), QPoint(16, 4));
    QVERIFY(QPolygon(loose).boundingRect().contains(exact.boundingRect()));
}

void TestFloodFill::wandAgainstReference_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("tolerance");
    const QRgb white = qRgb(255, 255, 255);
    QTest::newRow("grey noise, tolerance 30")
        << noiseImage(500, 400, 0.7, greyLevels(80, 200, 10), white, 5) << 30;
    QTest::newRow("grey noise, tolerance 100")
        << noiseImage(500, 400, 0.6, greyLevels(20, 240, 20), white, 6) << 100;
    QTest::newRow("grey noise, tolerance 0")
        << noiseImage(500, 400, 0.8, greyLevels(120, 130, 10), white, 7) << 0;
}

void TestFloodFill::wandAgainstReference()
{
    QFETCH(QImage, image);
    QFETCH(int, tolerance);
    // No black in these images, so the outline is the reference area's alone.
    const QPoint seed(image.width() / 2, image.height() / 2);
    const QVector<bool> area = referenceArea(image, seed, tolerance);
    QCOMPARE(FloodFill::selectRegion(image, seed, tolerance, false),
             outlineOf(area, image.width(), image.height()));
    // The mask the wand selects with: the reference area and nothing else.
    QCOMPARE(FloodFill::regionMask(image, seed, tolerance, false),
             maskOf(area, image.width(), image.height()));
}

// Qt's conversion to straight alpha rounds a few low-alpha values differently from
// qUnpremultiply: premultiplied (1, 1, 1) at alpha 2 becomes 127, not 128. The wand compares the
// colours of the converted image, so 128 grey must stay apart at tolerance 0.
void TestFloodFill::wandReadsPremultipliedPixelsAsTheConversionDoes()
{
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(1, 1, 1, 2));
    QPainter(&image).fillRect(QRect(20, 0, 20, 30), QColor(128, 128, 128));
    const QRgb converted = image.convertToFormat(QImage::Format_ARGB32).pixel(0, 0);
    QVERIFY(qRed(converted) != 128); // the case this test is about
    const QVector<bool> area = referenceArea(image, QPoint(0, 0), 0);
    QCOMPARE(FloodFill::selectRegion(image, QPoint(0, 0), 0, false), outlineOf(area, 40, 30));
    QCOMPARE(FloodFill::selectRegion(image, QPoint(0, 0), 0, false).boundingRect(),
             QRect(0, 0, 20, 30));
    QCOMPARE(FloodFill::regionMask(image, QPoint(0, 0), 0, false), maskOf(area, 40, 30));
}

// Only the alpha changes, so the fill cannot tell filled pixels by their colour.
void TestFloodFill::fillWithTheClickedColourMakesTheAreaOpaque()
{
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 100));
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(10, 0, 2, 20), Qt::white); // a wall; the same colour beyond it
    painter.end();
    const QImage result = FloodFill::fill(image, QPoint(0, 0), QColor(10, 20, 30));
    QCOMPARE(result.pixel(9, 19), qRgb(10, 20, 30));
    QCOMPARE(result.pixel(12, 0), qRgba(10, 20, 30, 100));
    QCOMPARE(result.pixel(10, 5), qRgb(255, 255, 255));
}

void TestFloodFill::wandOutsideImageIsEmpty()
{
    const QImage image = whiteImage(10, 10);
    QVERIFY(FloodFill::selectRegion(image, QPoint(10, 0), 0, true).isEmpty());
    QVERIFY(FloodFill::selectRegion(image, QPoint(-1, -1), 50, false).isEmpty());
    QVERIFY(FloodFill::regionMask(image, QPoint(10, 0), 0, false).isNull());
}

QTEST_GUILESS_MAIN(TestFloodFill)
#include "tst_floodfill.moc"
