/*
 * Tests the line tool by driving it with presses, moves and releases and comparing the pixels it
 * leaves. A drag has two outputs that are checked apart: the overlay shown while the mouse moves,
 * and the image painted on release. Most expectations come from a second image, either drawn
 * directly with QPainter or produced by another LineTool, so the two must match exactly. Arrow
 * heads are also tested by calling drawArrow() on a painter without any drag. Setup goes through
 * setUp(), which fixes black as the primary and red as the secondary colour.
 */
#include "LineTool.h"
#include "ToolDriver.h"

#include <QPixmap>
#include <QtTest>

namespace {

QImage whiteImage(int width = 200, int height = 100)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// A tool as the main window leaves it after start-up and a selection.
void setUp(LineTool &tool, int width, int style, int arrowStyle, int opacity = 100,
           bool antialias = false)
{
    tool.setPrimaryColor(Qt::black);
    tool.setSecondaryColor(Qt::red);
    tool.setWidth(width);
    tool.setOpacity(opacity);
    tool.setAntialias(antialias);
    tool.setStyle(style);
    tool.setArrowStyle(arrowStyle);
}

// Finds pixels that are neither clear nor solid. On an overlay of opaque colours such pixels only
// come from smoothed edges.
bool hasPartialAlpha(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha != 0 && alpha != 255)
                return true;
        }
    return false;
}

// Looks at the red channel alone, which is enough for black drawn on white: an aliased line leaves
// only 0 and 255, a smoothed edge something in between.
bool hasGrey(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) != 0 && qRed(pixel) != 255)
                return true;
        }
    return false;
}

} // namespace

class TestLineTool : public QObject
{
    Q_OBJECT

private slots:
    void arrowGeometry_data();
    void arrowGeometry();
    void styleGivesPen_data();
    void styleGivesPen();
    void headsAreSolidWhateverTheStyle();
    void previewIsOpaqueFinalLineHasOpacity();
    void antialiasingOnlyOnFinalLine();
    void previewShowsOnlyTheLatestLine_data();
    void previewShowsOnlyTheLatestLine();
    void coincidingEndsWithArrowsDrawPlainLine_data();
    void coincidingEndsWithArrowsDrawPlainLine();
    void releasePointIsIgnored();
    void buttonChoosesColour();
    void withoutPaintDeviceOnlyTheEndPointMoves();
    void cursor_data();
    void cursor();
};

void TestLineTool::arrowGeometry_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("median");
    QTest::addColumn<QPoint>("wing1");
    QTest::addColumn<QPoint>("wing2");

    // For a shaft of length 100 the head's base lies 18 pixels behind the tip, at x = 82, and the
    // wings 8 pixels to either side of it.
    QTest::newRow("from the origin")
        << QPoint(0, 0) << QPoint(100, 0) << QPoint(82, 0) << QPoint(82, 8) << QPoint(82, -8);
    // The same arrow moved by (10, 10). An exact shift would give y = 10, 18 and 2; the expected
    // 9, 18 and 1 pin down the integer rounding of the coordinates.
    QTest::newRow("offset: halving truncates")
        << QPoint(10, 10) << QPoint(110, 10) << QPoint(92, 9) << QPoint(92, 18) << QPoint(92, 1);
}

void TestLineTool::arrowGeometry()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QPoint, median);
    QFETCH(QPoint, wing1);
    QFETCH(QPoint, wing2);

    // Shifted down so that wings above the x axis are visible too.
    const QPoint shift(0, 20);
    // Style 1 has round caps and style 0 square ones, so the two passes cover the open and the
    // filled head.
    for (int style : {1, 0}) {
        LineTool tool;
        setUp(tool, 1, style, 1);
        QImage image(140, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(shift);
        painter.setPen(QPen(Qt::red, 1));
        painter.setBrush(Qt::red);
        QPoint out;
        tool.drawArrow(painter, from, to, out);
        painter.end();

        // The reported point is in the painter's own coordinates, so the translation is not part
        // of it, whereas the pixel checks below have to add the shift.
        QCOMPARE(out, median);
        QVERIFY(qAlpha(image.pixel(to + shift)) == 255);
        QVERIFY(qAlpha(image.pixel(wing1 + shift)) == 255);
        QVERIFY(qAlpha(image.pixel(wing2 + shift)) == 255);
        // Round caps give an open head of two strokes, square caps a filled triangle.
        const QPoint inside = QPoint((to.x() + median.x()) / 2, median.y() + 3) + shift;
        // The probe sits midway between base and tip, 3 pixels off the centre line. In the first
        // row that is (91, 3), where the head is about 4 pixels high on that side, so the point is
        // inside the triangle but not on its edge strokes.
        QCOMPARE(qAlpha(image.pixel(inside)), style == 0 ? 255 : 0);
    }
}

void TestLineTool::styleGivesPen_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("penStyle");
    QTest::addColumn<int>("cap");

    QTest::newRow("0 solid square") << 0 << int(Qt::SolidLine) << int(Qt::SquareCap);
    QTest::newRow("1 solid round") << 1 << int(Qt::SolidLine) << int(Qt::RoundCap);
    QTest::newRow("2 dash") << 2 << int(Qt::DashLine) << int(Qt::RoundCap);
    QTest::newRow("3 dot") << 3 << int(Qt::DotLine) << int(Qt::RoundCap);
    QTest::newRow("4 dash dot") << 4 << int(Qt::DashDotLine) << int(Qt::RoundCap);
    QTest::newRow("5 dash dot dot") << 5 << int(Qt::DashDotDotLine) << int(Qt::RoundCap);
    // Styles outside 0 to 5 fall back to the pen of style 0 on both sides of the range.
    QTest::newRow("6 out of range") << 6 << int(Qt::SolidLine) << int(Qt::SquareCap);
    QTest::newRow("-1 out of range") << -1 << int(Qt::SolidLine) << int(Qt::SquareCap);
}

void TestLineTool::styleGivesPen()
{
    QFETCH(int, style);
    QFETCH(int, penStyle);
    QFETCH(int, cap);

    LineTool tool;
    setUp(tool, 5, style, 0);
    QImage image = whiteImage();
    ToolDriver(&tool, &image).stroke({{20, 50}, {170, 50}});

    QImage expected = whiteImage();
    QPainter painter(&expected);
    // The reference uses the same width and colour, without opacity or smoothing, so the images
    // can be compared pixel for pixel. The join has no effect on a single segment.
    painter.setPen(
        QPen(QBrush(Qt::black), 5, Qt::PenStyle(penStyle), Qt::PenCapStyle(cap), Qt::MiterJoin));
    painter.setBrush(Qt::black);
    painter.drawLine(20, 50, 170, 50);
    painter.end();
    QCOMPARE(image, expected);
}

void TestLineTool::headsAreSolidWhateverTheStyle()
{
    QImage solid = whiteImage();
    QImage dashed = whiteImage();
    // Both styles have round caps, so both heads are open and can be compared; style 0 would give
    // a filled one.
    for (auto [style, image] : {std::pair<int, QImage *>(1, &solid), {2, &dashed}}) {
        LineTool tool;
        setUp(tool, 2, style, 1);
        ToolDriver(&tool, image).stroke({{10, 50}, {150, 50}});
    }
    // The head (from just past its base at x = 130 to the tip) is the same; only the shaft is
    // dashed.
    QCOMPARE(dashed.copy(132, 0, 68, 100), solid.copy(132, 0, 68, 100));
    // The shafts must differ, otherwise two solid lines would pass the comparison of the heads as
    // well.
    QVERIFY(dashed.copy(0, 0, 125, 100) != solid.copy(0, 0, 125, 100));
}

void TestLineTool::previewIsOpaqueFinalLineHasOpacity()
{
    LineTool tool;
    setUp(tool, 3, 0, 0, 50);
    QImage image = whiteImage();
    const QImage before = image;
    ToolDriver drive(&tool, &image);
    // Press, move and release are sent one by one, so that the overlay can be examined while the
    // drag is still going on.
    drive.press({20, 50});
    tool.mouseMove(drive.env, {150, 50});

    QCOMPARE(drive.overlaidCount, 1);
    QCOMPARE(drive.overlayMode, QPainter::CompositionMode_SourceOver);
    QCOMPARE(drive.overlay.size(), image.size());
    QCOMPARE(drive.overlay.format(), QImage::Format_ARGB32_Premultiplied);
    // The tool's opacity is 50, yet the previewed line is fully opaque; pixels away from it stay
    // fully transparent.
    QCOMPARE(drive.overlay.pixel(80, 50), qRgba(0, 0, 0, 255));
    QCOMPARE(drive.overlay.pixel(80, 60), qRgba(0, 0, 0, 0));
    // Until the release the preview lives only in the overlay, and the image and the paint count
    // are untouched.
    QCOMPARE(image, before);
    QCOMPARE(drive.paintedCount, 0);

    tool.mouseRelease(drive.env, {150, 50});
    QCOMPARE(drive.paintedCount, 1);
    const QRgb mid = image.pixel(80, 50);
    // Black at 50 percent over white is 127.5, so 127 to 129 is accepted to allow for rounding.
    QVERIFY2(qAbs(qRed(mid) - 128) <= 1, qPrintable(QString::number(qRed(mid))));
    QCOMPARE(image.pixel(80, 60), qRgb(255, 255, 255));
}

void TestLineTool::antialiasingOnlyOnFinalLine()
{
    LineTool tool;
    setUp(tool, 3, 1, 1, 100, true);
    QImage image = whiteImage();
    ToolDriver drive(&tool, &image);
    // The line is slanted so that its edges cut through pixels and smoothing has something to
    // blend.
    drive.press({20, 10});
    tool.mouseMove(drive.env, {170, 80});
    QVERIFY(!hasPartialAlpha(drive.overlay));
    tool.mouseRelease(drive.env, {170, 80});
    QVERIFY(hasGrey(image));

    // The same tool and the same line with smoothing off: this shows that the grey found above
    // came from the setting.
    tool.setAntialias(false);
    QImage aliased = whiteImage();
    ToolDriver(&tool, &aliased).stroke({{20, 10}, {170, 80}});
    QVERIFY(!hasGrey(aliased));
}

void TestLineTool::previewShowsOnlyTheLatestLine_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("arrowStyle");

    QTest::newRow("thin plain") << 1 << 1 << 0;
    QTest::newRow("wide square caps") << 25 << 0 << 0;
    QTest::newRow("wide filled heads at both ends") << 20 << 0 << 2;
    QTest::newRow("open heads, dashed") << 12 << 2 << 1;
    QTest::newRow("thin filled heads at both ends") << 1 << 0 << 2;
}

// The preview image is reused between moves; nothing of an earlier move may stay in it.
void TestLineTool::previewShowsOnlyTheLatestLine()
{
    QFETCH(int, width);
    QFETCH(int, style);
    QFETCH(int, arrowStyle);

    QImage image = whiteImage(300, 200);
    LineTool tool;
    setUp(tool, width, style, arrowStyle);
    // The moves below include points outside the 300 x 200 image and one only 3 pixels from the
    // start, where a head is much longer than its shaft. The last point, (200, 120), is the one
    // the fresh tool repeats.
    ToolDriver drive(&tool, &image);
    drive.press({150, 100});
    // A head longer than its line reaches far behind the line's start.
    for (QPoint point : {QPoint(290, 10), QPoint(5, 195), QPoint(-40, 100), QPoint(150, 250),
                         QPoint(153, 102), QPoint(200, 120)})
        tool.mouseMove(drive.env, point);
    const QImage reused = drive.overlay;
    tool.mouseRelease(drive.env, {200, 120});

    // This tool goes straight to the final point, so its overlay cannot hold traces of earlier
    // moves and serves as the reference. That its image already carries the released line does not
    // matter, since only the overlays are compared.
    LineTool fresh;
    setUp(fresh, width, style, arrowStyle);
    ToolDriver freshDrive(&fresh, &image);
    freshDrive.press({150, 100});
    fresh.mouseMove(freshDrive.env, {200, 120});
    QCOMPARE(reused, freshDrive.overlay);

    // The next drag on another, larger document starts from a clean overlay of its size.
    QImage other = whiteImage(400, 300);
    ToolDriver otherDrive(&tool, &other);
    otherDrive.press({10, 10});
    tool.mouseMove(otherDrive.env, {20, 20});
    QCOMPARE(otherDrive.overlay.size(), other.size());
    // The previous drag ended at (200, 120), so a leftover of its preview would show at this
    // pixel.
    QCOMPARE(otherDrive.overlay.pixel(200, 120), qRgba(0, 0, 0, 0));
}

void TestLineTool::coincidingEndsWithArrowsDrawPlainLine_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("arrowStyle");
    QTest::addColumn<QVector<QPoint>>("path");

    // Both paths end where they began. The second first goes out to (120, 80), so the head drawn
    // on the way must also vanish from the overlay.
    const QVector<QPoint> click = {{60, 50}, {60, 50}};
    const QVector<QPoint> back = {{60, 50}, {120, 80}, {60, 50}};
    QTest::newRow("click, filled head at end") << 0 << 1 << click;
    QTest::newRow("click, open heads at both ends") << 1 << 2 << click;
    QTest::newRow("drag back, filled heads at both ends") << 0 << 2 << back;
    QTest::newRow("drag back, open head at end") << 3 << 1 << back;
}

// A head needs a direction; with both ends on one point the line is drawn as without arrows
// (the head formulas would divide by a zero length).
void TestLineTool::coincidingEndsWithArrowsDrawPlainLine()
{
    QFETCH(int, style);
    QFETCH(int, arrowStyle);
    QFETCH(QVector<QPoint>, path);

    LineTool withArrows;
    setUp(withArrows, 9, style, arrowStyle);
    QImage image = whiteImage();
    ToolDriver drive(&withArrows, &image);
    drive.stroke(path);

    LineTool plain;
    setUp(plain, 9, style, 0);
    QImage expected = whiteImage();
    ToolDriver plainDrive(&plain, &expected);
    plainDrive.stroke(path);

    // A line of no length still counts as one painting.
    QCOMPARE(drive.paintedCount, 1);
    QCOMPARE(image, expected);
    QCOMPARE(drive.overlay, plainDrive.overlay);

    QImage scratch(10, 10, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter painter(&scratch);
    // Starts at a value that cannot be the result, so the check below proves that drawArrow() sets
    // the point even when it draws no head.
    QPoint median(-1, -1);
    withArrows.drawArrow(painter, {5, 5}, {5, 5}, median);
    painter.end();
    QCOMPARE(median, QPoint(5, 5));
    QCOMPARE(scratch.pixel(5, 5), qRgba(0, 0, 0, 0));
}

void TestLineTool::releasePointIsIgnored()
{
    LineTool tool;
    setUp(tool, 1, 1, 0);
    QImage image = whiteImage();
    ToolDriver drive(&tool, &image);
    drive.press({10, 10});
    // The last move fixes the end at x = 50 and the release at x = 90 must not extend it: x = 40
    // is painted, x = 70 is not.
    tool.mouseMove(drive.env, {50, 10});
    tool.mouseRelease(drive.env, {90, 10});
    QCOMPARE(image.pixel(40, 10), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(70, 10), qRgb(255, 255, 255));
}

void TestLineTool::buttonChoosesColour()
{
    LineTool tool;
    setUp(tool, 3, 1, 0);
    QImage image = whiteImage();
    ToolDriver drive(&tool, &image);
    drive.stroke({{10, 20}, {100, 20}}, Qt::RightButton);
    drive.stroke({{10, 60}, {100, 60}}, Qt::LeftButton);
    QCOMPARE(image.pixel(50, 20), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(50, 60), qRgb(0, 0, 0));
}

void TestLineTool::withoutPaintDeviceOnlyTheEndPointMoves()
{
    LineTool tool;
    setUp(tool, 1, 1, 0);
    QImage image = whiteImage();
    // An environment without an image takes the press and the move, and the release then goes to
    // one that has an image. The line appears there only if the tool kept both points although it
    // could not draw.
    FakeToolEnvironment none;
    tool.mousePress(none, {10, 30}, Qt::LeftButton);
    tool.mouseMove(none, {80, 30});
    QCOMPARE(none.overlaidCount, 0);
    FakeToolEnvironment env(&image);
    tool.mouseRelease(env, {80, 30});
    QCOMPARE(image.pixel(70, 30), qRgb(0, 0, 0));
}

void TestLineTool::cursor_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("size");

    QTest::newRow("width 10") << 10 << 1.0f << 10;
    QTest::newRow("zoom does not grow it") << 10 << 2.0f << 10;
    // The size is the width with a minimum of 5 and ignores the scale: width 2 at scale 4 gives 5,
    // not 8.
    QTest::newRow("never below 5") << 2 << 4.0f << 5;
}

void TestLineTool::cursor()
{
    QFETCH(int, width);
    QFETCH(float, scale);
    QFETCH(int, size);

    LineTool tool;
    tool.setScale(scale);
    QCursor emitted;
    // Connected after setScale(), so the captured cursor is the one that setWidth() announces.
    connect(&tool, &Tool::cursorChanged, this, [&emitted](QCursor cursor) { emitted = cursor; });
    tool.setWidth(width);
    QCOMPARE(emitted.pixmap().size(), QSize(size, size));
    // The division truncates, so a 5 pixel cursor has its hot spot at (2, 2).
    QCOMPARE(emitted.hotSpot(), QPoint(size / 2, size / 2));
    QCOMPARE(tool.cursor().pixmap().size(), QSize(size, size));
}

QTEST_MAIN(TestLineTool)
#include "tst_linetool.moc"
