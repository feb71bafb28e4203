/*
 * Tests the selection mask, a coverage value from 0 to 255 for each pixel, by building shapes on a
 * small 60 x 40 image and comparing bounds, pixel counts and single pixels with values worked out
 * by hand. Geometry edits run as functions stored in test rows, so one test body serves them all.
 * Further tests use the mask to blend, restore and cut out images, and trace its outline. The last
 * group saves masks to temporary files and loads them back, including files of another size and
 * files that cannot be read.
 */
#include "SelectionMask.h"
#include "ShapeFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>

// The selection's mask and what the Selection menu makes of it.
class tst_SelectionMask : public QObject
{
    Q_OBJECT

private slots:
    void geometry_data();
    void geometry();
    void distanceIsEuclidean();
    void expandStopsAtTheImage();
    void combine_data();
    void combine();
    void blendKeepsOutsideBytes_data();
    void blendKeepsOutsideBytes();
    void blendByCoverageOnAnEdge();
    void keepOutsideRestoresPaintingOutside();
    void cutOutIsTransparentOutside();
    void outlineRunsAroundTheShape();
    void shapeFileRoundTrip();
    void shapeFileOfAnotherSizeIsScaled();
    void damagedShapeFileIsRefused();
};

namespace {
// The expected numbers throughout the file depend on this size; changing it means working them out
// again.
const QSize imageSize(60, 40);

SelectionMask rect(int x, int y, int w, int h)
{
    return SelectionMask::rectangle(imageSize, QRect(x, y, w, h));
}

// Counts pixels at least half covered, so 128 counts and 127 does not. An empty mask returns 0
// before its image is touched.
int coveredCount(const SelectionMask &mask)
{
    if (mask.isEmpty())
        return 0;
    int count = 0;
    for (int y = 0; y < mask.mask().height(); ++y)
        for (int x = 0; x < mask.mask().width(); ++x)
            count += mask.mask().constScanLine(y)[x] >= 128;
    return count;
}
} // namespace

using Edit = std::function<SelectionMask(const SelectionMask &)>;
// Qt needs this to carry the type through test columns. It must stand at global scope, ahead of
// the addColumn and QFETCH calls that use the type.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(SelectionMask)

void tst_SelectionMask::geometry_data()
{
    QTest::addColumn<SelectionMask>("selection");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("covered");

    // Covers columns 10 to 29 and rows 10 to 19, 200 pixels; most rows below start from it.
    const SelectionMask box = rect(10, 10, 20, 10);
    const SelectionMask ellipse = SelectionMask::fromPath(
        imageSize,
        [] {
            QPainterPath path;
            path.addEllipse(QRectF(10, 10, 20, 10));
            return path;
        }(),
        false);

    // A default mask holds no selection, so inverted() is told which image size to fill.
    QTest::newRow("invert of nothing selects all")
        << SelectionMask() << Edit([](const SelectionMask &s) { return s.inverted(imageSize); })
        << QRect(QPoint(0, 0), imageSize) << 60 * 40;
    // The hole lies inside the image, so the bounds stay the full image while the count falls to
    // 2400 - 200 = 2200.
    QTest::newRow("invert of a box")
        << box << Edit([](const SelectionMask &s) { return s.inverted(imageSize); })
        << QRect(QPoint(0, 0), imageSize) << 60 * 40 - 200;
    QTest::newRow("bounding box of an ellipse")
        << ellipse << Edit([](const SelectionMask &s) { return s.boundingBox(); })
        << ellipse.boundingRect()
        << ellipse.boundingRect().width() * ellipse.boundingRect().height();
    // The offset is half the free space less the present corner: (60 - 20) / 2 = 20 and (40 - 10)
    // / 2 = 15, from the corner 0,0.
    QTest::newRow("centre") << rect(0, 0, 20, 10) << Edit([](const SelectionMask &s) {
        const QRect b = s.boundingRect();
        return s.moved(QPoint((60 - b.width()) / 2, (40 - b.height()) / 2) - b.topLeft());
    }) << QRect(20, 15, 20, 10)
                            << 200;
    // Moved by 40 the box would span columns 50 to 69. Those from 60 on are cut off, leaving 10
    // columns of 10 rows.
    QTest::newRow("move partly out")
        << box << Edit([](const SelectionMask &s) { return s.moved(QPoint(40, 0)); })
        << QRect(50, 10, 10, 10) << 100;
    // At each corner the offsets 1,1 are 1.41 away and selected, while 1,2 and 2,1 at 2.24 and 2,2
    // at 2.83 are beyond 2. So 3 pixels are missing per corner: 336 - 12 = 324.
    QTest::newRow("expand a box by 2: rounded corners")
        << box << Edit([](const SelectionMask &s) { return s.expanded(2); }) << QRect(8, 8, 24, 14)
        << 24 * 14 - 4 * 3;
    QTest::newRow("contract a box by 2")
        << box << Edit([](const SelectionMask &s) { return s.contracted(2); })
        << QRect(12, 12, 16, 6) << 16 * 6;
    // The box is 10 high, so no pixel is more than 5 from its edge and taking off 6 leaves
    // nothing. An empty result has the null rectangle as bounds.
    QTest::newRow("contract beyond the size empties it")
        << box << Edit([](const SelectionMask &s) { return s.contracted(6); }) << QRect() << 0;
    // Pixels outside the image count as unselected; otherwise a full selection would have no edge
    // to shrink from. Three pixels go on each side: 60 - 6 = 54 and 40 - 6 = 34.
    QTest::newRow("contract all: the image's border is an edge")
        << SelectionMask::all(imageSize)
        << Edit([](const SelectionMask &s) { return s.contracted(3); }) << QRect(3, 3, 54, 34)
        << 54 * 34;
    // The new canvas ends after column 19, so 10 of the box's 20 columns remain.
    QTest::newRow("canvas cut keeps the part inside")
        << box << Edit([](const SelectionMask &s) { return s.resized(QSize(20, 40)); })
        << QRect(10, 10, 10, 10) << 100;
    QTest::newRow("canvas cut away from the selection drops it")
        << box << Edit([](const SelectionMask &s) { return s.resized(QSize(8, 8)); }) << QRect()
        << 0;
    QTest::newRow("scaled with the image")
        << box << Edit([](const SelectionMask &s) { return s.scaled(QSize(120, 80)); })
        << QRect(20, 20, 40, 20) << 800;
    // Corner pixels have fewer selected neighbours than those along the sides, so smoothing takes
    // the four corners below half and hardening drops them: 200 - 4 = 196.
    QTest::newRow("smoothing keeps the half-covered outline")
        << box << Edit([](const SelectionMask &s) { return s.smoothed().hardened(); })
        << QRect(10, 10, 20, 10) << 200 - 4;
}

void tst_SelectionMask::geometry()
{
    QFETCH(SelectionMask, selection);
    QFETCH(Edit, edit);
    QFETCH(QRect, bounds);
    QFETCH(int, covered);
    const SelectionMask result = edit(selection);
    QCOMPARE(result.boundingRect(), bounds);
    // Ties the two notions of empty together: a mask is empty exactly when its bounding rectangle
    // is.
    QCOMPARE(result.isEmpty(), bounds.isEmpty());
    QCOMPARE(coveredCount(result), covered);
}

void tst_SelectionMask::distanceIsEuclidean()
{
    // A single pixel grown by 10 is a disc, not a square: its corners stay out.
    const SelectionMask dot = rect(30, 20, 1, 1);
    const SelectionMask disc = dot.expanded(10);
    // Ten pixels on each side of the dot and the dot itself make 21 in both directions.
    QCOMPARE(disc.boundingRect(), QRect(20, 10, 21, 21));
    // Exactly 10 away is still inside, so the limit is inclusive.
    QCOMPARE(disc.coverageAt(QPoint(40, 20)), 255);
    QCOMPARE(disc.coverageAt(QPoint(37, 27)), 255); // 7.07 away
    QCOMPARE(disc.coverageAt(QPoint(38, 28)), 0);   // 11.3 away
    QCOMPARE(disc.coverageAt(QPoint(40, 30)), 0);
    // Contracting it back by the same distance leaves the middle.
    QCOMPARE(disc.contracted(9).boundingRect(), QRect(30, 20, 1, 1).adjusted(-1, -1, 1, 1));
}

void tst_SelectionMask::expandStopsAtTheImage()
{
    // A distance far beyond the image selects all of it. The square of a million, 10^12, does not
    // fit in 32 bits, so overflow in squared distances would show here.
    const SelectionMask grown = rect(10, 10, 2, 2).expanded(1000000);
    QCOMPARE(grown.boundingRect(), QRect(QPoint(0, 0), imageSize));
    QCOMPARE(coveredCount(grown), 60 * 40);
}

void tst_SelectionMask::combine_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("covered");
    // First 10,10 20x10; then 20,10 20x10.
    QTest::newRow("replace") << int(SelectionMask::Combine::Replace) << QRect(20, 10, 20, 10)
                             << 200;
    // The boxes share columns 20 to 29. Together they cover columns 10 to 39, 300 pixels, since
    // the overlap counts once; subtracting leaves columns 10 to 19, 100 pixels.
    QTest::newRow("add") << int(SelectionMask::Combine::Add) << QRect(10, 10, 30, 10) << 300;
    QTest::newRow("subtract") << int(SelectionMask::Combine::Subtract) << QRect(10, 10, 10, 10)
                              << 100;
}

void tst_SelectionMask::combine()
{
    QFETCH(int, mode);
    QFETCH(QRect, bounds);
    QFETCH(int, covered);
    const SelectionMask result =
        rect(10, 10, 20, 10).combined(rect(20, 10, 20, 10), SelectionMask::Combine(mode));
    QCOMPARE(result.boundingRect(), bounds);
    QCOMPARE(coveredCount(result), covered);
    // Taking away everything leaves no selection.
    QVERIFY(rect(10, 10, 5, 5)
                .combined(rect(0, 0, 30, 30), SelectionMask::Combine::Subtract)
                .isEmpty());
}

void tst_SelectionMask::blendKeepsOutsideBytes_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("argb32") << int(QImage::Format_ARGB32);
    QTest::newRow("rgb32") << int(QImage::Format_RGB32);
}

void tst_SelectionMask::blendKeepsOutsideBytes()
{
    QFETCH(int, format);
    QImage before(imageSize, QImage::Format(format));
    // Every pixel differs from its neighbours, and where the format has alpha it runs from 200 to
    // 249. Taking the outside through another format could round such values, which the
    // comparisons would reveal.
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            before.setPixel(x, y, qRgba(x * 4, y * 6, 77, 200 + x % 50));
    // A result in another format, as the image library gives it.
    QImage after(imageSize, QImage::Format_ARGB32);
    // An opaque colour has the same value in all three formats, so one expectation serves every
    // row.
    after.fill(qRgba(1, 2, 3, 255));
    const SelectionMask selection = rect(10, 10, 20, 10);
    const QImage result = selection.blend(before, after);
    QCOMPARE(result.format(), before.format());
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            // A box on whole pixels has no partial coverage, so each result pixel comes entirely
            // from one of the two images.
            const QRgb expected =
                selection.coverageAt(QPoint(x, y)) ? qRgba(1, 2, 3, 255) : before.pixel(x, y);
            if (result.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
    // Outside: the very bytes.
    QCOMPARE(std::memcmp(result.constScanLine(0), before.constScanLine(0), 60 * 4), 0);
}

void tst_SelectionMask::blendByCoverageOnAnEdge()
{
    QImage before(3, 1, QImage::Format_ARGB32_Premultiplied);
    before.fill(qRgba(0, 0, 0, 255));
    QImage after(3, 1, QImage::Format_ARGB32_Premultiplied);
    after.fill(qRgba(255, 255, 255, 255));
    QImage coverage(3, 1, QImage::Format_Grayscale8);
    coverage.scanLine(0)[0] = 0;
    // Half coverage between black and white: 255 * 128 / 255 = 128, the red value expected below.
    // Coverage 0 and 255 must give the two inputs exactly.
    coverage.scanLine(0)[1] = 128;
    coverage.scanLine(0)[2] = 255;
    const QImage result = SelectionMask::blendByCoverage(before, after, coverage);
    QCOMPARE(qRed(result.pixel(0, 0)), 0);
    QCOMPARE(qRed(result.pixel(1, 0)), 128);
    QCOMPARE(qRed(result.pixel(2, 0)), 255);
}

void tst_SelectionMask::keepOutsideRestoresPaintingOutside()
{
    QImage before(imageSize, QImage::Format_ARGB32_Premultiplied);
    before.fill(Qt::white);
    QImage painted = before.copy();
    painted.fill(Qt::red);
    const SelectionMask selection = rect(10, 10, 20, 10);
    // Puts the old pixels back where the selection does not cover. The probes sit on both sides of
    // the border: 10,10 and 29,19 are the box's own corners, 9,10 and 30,19 their outer
    // neighbours.
    selection.keepOutside(painted, before, QRect(0, 0, 60, 40));
    QCOMPARE(painted.pixel(9, 10), before.pixel(9, 10));
    QCOMPARE(painted.pixel(10, 10), QColor(Qt::red).rgb());
    QCOMPARE(painted.pixel(29, 19), QColor(Qt::red).rgb());
    QCOMPARE(painted.pixel(30, 19), before.pixel(30, 19));
}

void tst_SelectionMask::cutOutIsTransparentOutside()
{
    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainterPath path;
    path.addEllipse(QRectF(10, 10, 20, 20));
    const SelectionMask disc = SelectionMask::fromPath(imageSize, path, false);
    // The input format has no alpha, so the cut has to gain it. Its corner 0,0 is the corner of
    // the circle's bounding box, which the circle does not reach.
    const QImage cut = disc.cutOut(image);
    QCOMPARE(cut.size(), disc.boundingRect().size());
    QCOMPARE(qAlpha(cut.pixel(0, 0)), 0);
    QCOMPARE(cut.pixel(cut.width() / 2, cut.height() / 2), QColor(Qt::blue).rgb());
}

void tst_SelectionMask::outlineRunsAroundTheShape()
{
    // Lines run along pixel borders, not through pixels: the last column is 29, so the right side
    // lies at x = 30. Each straight side is a single line.
    const QVector<QLine> lines = rect(10, 10, 20, 10).outline();
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.contains(QLine(10, 10, 30, 10)));
    QVERIFY(lines.contains(QLine(10, 20, 30, 20)));
    QVERIFY(lines.contains(QLine(10, 10, 10, 20)));
    QVERIFY(lines.contains(QLine(30, 10, 30, 20)));
    // Two boxes apart: two frames; a hole: a frame inside.
    const SelectionMask holed =
        rect(10, 10, 20, 20).combined(rect(15, 15, 5, 5), SelectionMask::Combine::Subtract);
    // Four lines for the outer frame and four for the hole.
    QCOMPARE(holed.outline().size(), 8);
    // The hole starts at column 15. Pixels 14 and 15 touch its border from either side and belong
    // to the area to repaint, while 12 is clear of both the hole and the outer edge at 10.
    QVERIFY(holed.outlineArea().contains(QPoint(14, 17)));
    QVERIFY(holed.outlineArea().contains(QPoint(15, 17)));
    QVERIFY(!holed.outlineArea().contains(QPoint(12, 17)));
}

void tst_SelectionMask::shapeFileRoundTrip()
{
    QTemporaryDir dir;
    QPainterPath path;
    path.addEllipse(QRectF(5, 5, 40, 25));
    // The antialiased ellipse has partial coverage along its edge, so the round trip must keep all
    // grey levels and not just selected or unselected.
    const SelectionMask soft = SelectionMask::fromPath(imageSize, path, true);
    const QString file = dir.filePath(QStringLiteral("shape.png"));
    QString reason;
    QVERIFY(ShapeFile::save(soft, file, &reason));
    const SelectionMask loaded = ShapeFile::load(file, imageSize, &reason);
    // The reason stays empty on success; the damaged file below must fill it.
    QVERIFY(reason.isEmpty());
    QVERIFY(loaded == soft);
}

void tst_SelectionMask::shapeFileOfAnotherSizeIsScaled()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("half.png"));
    QString reason;
    // The left half of a 30 x 20 mask. Loading it for 60 x 40 doubles both sides, so the 15 x 20
    // box becomes 30 x 40.
    QVERIFY(ShapeFile::save(SelectionMask::rectangle(QSize(30, 20), QRect(0, 0, 15, 20)), file,
                            &reason));
    const SelectionMask loaded = ShapeFile::load(file, imageSize, &reason);
    QCOMPARE(loaded.size(), imageSize);
    QCOMPARE(loaded.boundingRect(), QRect(0, 0, 30, 40));
}

void tst_SelectionMask::damagedShapeFileIsRefused()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("broken.png"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // A correct PNG signature followed by text: recognising the file type succeeds, and it is the
    // decoding that has to fail.
    out.write("\x89PNG\r\n\x1a\nnot really");
    // Closing flushes the bytes to disk before load() opens the same file.
    out.close();
    QString reason;
    // A failed load is reported through an empty mask and a text, not through an exception.
    QVERIFY(ShapeFile::load(file, imageSize, &reason).isEmpty());
    QVERIFY(!reason.isEmpty());
    QVERIFY(
        ShapeFile::load(dir.filePath(QStringLiteral("missing.png")), imageSize, &reason).isEmpty());
}

QTEST_GUILESS_MAIN(tst_SelectionMask)
#include "tst_selectionmask.moc"
