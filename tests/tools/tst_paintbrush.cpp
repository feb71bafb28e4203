/*
 * Tests the paint brush at two levels. squareTrail() is called directly to fix which squares a
 * segment consists of, and whole strokes are driven through ToolDriver to check the pixels, the
 * number of paint reports and whether the stroke counts as a change. Painting happens on moves,
 * each one drawing a segment from the previous point, so a press and release alone leave the image
 * as it was. The cursor tests check its size, its look and when a new one is announced.
 */
#include "PaintBrushTool.h"
#include "ToolDriver.h"

#include <QtTest>

// Makes the type known to Qt's metatype system, which the columns of a test table rely on.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

const QColor background = Qt::white;
const QColor primary = Qt::black;
const QColor secondary = Qt::red;

QImage whiteImage(int width = 60, int height = 60)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    return image;
}

// "left,top left,top ..." of the squares, in drawing order, for readable table rows.
QString topLefts(const QVector<QRect> &squares)
{
    // An empty trail gives an empty string, which is what the rows without squares expect.
    QStringList corners;
    for (const QRect &square : squares)
        corners << QStringLiteral("%1,%2").arg(square.left()).arg(square.top());
    return corners.join(' ');
}

// Pixels that are neither the background nor `color`: the blended edge of an anti-aliased stroke.
int blendedPixels(const QImage &image, const QColor &color)
{
    // Works by subtraction, so the colour must differ from the background; otherwise those pixels
    // would be taken off twice.
    return image.width() * image.height() - countPixels(image, background) -
           countPixels(image, color);
}

} // namespace

class TestPaintBrush : public QObject
{
    Q_OBJECT

private:
    // A fresh tool with the colours the colour box hands out at start.
    static std::unique_ptr<PaintBrushTool> makeBrush(int width = 1,
                                                     Qt::PenCapStyle cap = Qt::RoundCap)
    {
        // The test keeps ownership and hands drivers a plain pointer, so the brush has to be
        // declared before the driver and outlive it.
        auto brush = std::make_unique<PaintBrushTool>();
        brush->setPrimaryColor(primary);
        brush->setSecondaryColor(secondary);
        brush->setWidth(width);
        brush->setCapStyle(cap);
        return brush;
    }

private slots:
    void squareTrail_data();
    void squareTrail();
    void squareTipPaintsWholeSquares();
    void narrowSquareTipDrawsALine();
    void strokeColourFollowsButton_data();
    void strokeColourFollowsButton();
    void clickPaintsNothing();
    void moveToSamePoint_data();
    void moveToSamePoint();
    void segmentsChainFromLastPoint();
    void roundTipHasPenWidth_data();
    void roundTipHasPenWidth();
    void antialiasBlendsEdges();
    void colourChangeReachesNextStroke();
    void noPaintDeviceNoPainting();
    void unpaintableImageReportsNoChange();
    void cursorSize_data();
    void cursorSize();
    void cursorIsDashedCircle();
    void setWidthAnnouncesCursor();
};

void TestPaintBrush::squareTrail_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("squares");

    // The first left edge is 10 - 5 / 2 = 8 and the step is 5 / 2 = 2. The square centred on the
    // end point, at 18, is not laid.
    QTest::newRow("horizontal, width 5: every 2 pixels, end square left out")
        << QPoint(10, 10) << QPoint(20, 10) << 5 << "8,8 10,8 12,8 14,8 16,8";
    // The order does not follow the direction of the stroke: squares are listed from the smaller
    // coordinate, and the one at the larger end is left out.
    QTest::newRow("horizontal right to left gives the same squares")
        << QPoint(20, 10) << QPoint(10, 10) << 5 << "8,8 10,8 12,8 14,8 16,8";
    QTest::newRow("vertical, width 5") << QPoint(10, 10) << QPoint(10, 16) << 5 << "8,8 8,10 8,12";
    // 2 / 2 = 1 is both the offset and the step, giving left edges -1, 0 and 1 for x = 0, 1 and 2.
    QTest::newRow("width 2: one square per pixel step")
        << QPoint(0, 0) << QPoint(3, 0) << 2 << "-1,-1 0,-1 1,-1";
    QTest::newRow("even width sits half a pixel to the top-left")
        << QPoint(10, 10) << QPoint(14, 10) << 4 << "8,8 10,8";
    // The step of 3 is longer than the segment, so only the square at the start, 10 - 3 = 7, is
    // laid.
    QTest::newRow("one pixel step still lays the first square")
        << QPoint(10, 10) << QPoint(11, 10) << 6 << "7,7";
    // Stepping x through 0 to 3 gives y = 0, 0, 1, 1; stepping y through 0 and 1 gives x = 0, 2.
    // With the offset of 1 taken off, these are the four and then the two corners listed,
    // duplicates included.
    QTest::newRow("slanted: x pass then y pass")
        << QPoint(0, 0) << QPoint(4, 2) << 3 << "-1,-1 0,-1 1,0 2,0 -1,-1 1,0";
    // In the x pass y is 0, -0.67 and -1.33, cut to 0, 0 and -1. The y pass starts at the smaller
    // y, -2, with x = 3, and continues at -1 with x = 1.5 cut to 1.
    QTest::newRow("rising slope: divisions truncate toward zero")
        << QPoint(0, 0) << QPoint(3, -2) << 3 << "-1,-1 0,-1 1,-2 2,-3 1,-2";
    QTest::newRow("same point: no squares") << QPoint(7, 7) << QPoint(7, 7) << 5 << "";
    // Half of width 1 is 0 in integer arithmetic, which would leave no step to advance by.
    QTest::newRow("width 1 has no squares") << QPoint(0, 0) << QPoint(5, 5) << 1 << "";
}

void TestPaintBrush::squareTrail()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, width);
    QFETCH(QString, squares);

    const QVector<QRect> trail = PaintBrushTool::squareTrail(from, to, width);
    QCOMPARE(topLefts(trail), squares);
    // The string compared above holds only corners, so the size of each square needs its own
    // check.
    for (const QRect &square : trail)
        QCOMPARE(square.size(), QSize(width, width));
}

void TestPaintBrush::squareTipPaintsWholeSquares()
{
    // Squares at left edges 8 to 16, top edge 8, width 5: exactly x 8..20 and y 8..12, solid.
    auto brush = makeBrush(5, Qt::SquareCap);
    QImage image = whiteImage();
    ToolDriver drive(brush.get(), &image);
    drive.stroke({{10, 10}, {20, 10}});

    QCOMPARE(changedRect(image, background), QRect(QPoint(8, 8), QPoint(20, 12)));
    // Five overlapping squares of 25 pixels cover 13 x 5 = 65 distinct ones. As that equals the
    // area of the bounding rectangle, there are no gaps.
    QCOMPARE(countPixels(image, primary), 13 * 5);
}

void TestPaintBrush::narrowSquareTipDrawsALine()
{
    // Width 1 has an empty square trail, so the stroke must be drawn as a line instead. Both ends
    // are included: x = 10 to 30 is 21 pixels.
    auto brush = makeBrush(1, Qt::SquareCap);
    QImage image = whiteImage();
    ToolDriver drive(brush.get(), &image);
    drive.stroke({{10, 20}, {30, 20}});

    QCOMPARE(changedRect(image, background), QRect(10, 20, 21, 1));
    QCOMPARE(countPixels(image, primary), 21);
}

void TestPaintBrush::strokeColourFollowsButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<QColor>("absent");

    QTest::newRow("left paints primary") << Qt::LeftButton << primary << secondary;
    QTest::newRow("right paints secondary") << Qt::RightButton << secondary << primary;
    // The canvas forwards no moves of a middle-button stroke.
    QTest::newRow("middle paints nothing") << Qt::MiddleButton << background << primary;
}

void TestPaintBrush::strokeColourFollowsButton()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QColor, expected);
    QFETCH(QColor, absent);

    for (Qt::PenCapStyle cap : {Qt::RoundCap, Qt::SquareCap}) {
        auto brush = makeBrush(5, cap);
        QImage image = whiteImage();
        ToolDriver drive(brush.get(), &image);
        // Three points make two segments in different directions, so the colour has to hold for
        // the whole stroke and not just its first part.
        drive.stroke({{10, 10}, {40, 30}, {20, 50}}, button);

        QVERIFY(countPixels(image, expected) > 0);
        // In the middle-button row the expected colour is the background itself, so there this
        // check and strokeChanged are what show that nothing was painted.
        QCOMPARE(countPixels(image, absent), 0);
        QCOMPARE(drive.strokeChanged, button != Qt::MiddleButton);
    }
}

void TestPaintBrush::clickPaintsNothing()
{
    for (Qt::PenCapStyle cap : {Qt::RoundCap, Qt::SquareCap}) {
        auto brush = makeBrush(9, cap);
        QImage image = whiteImage();
        ToolDriver drive(brush.get(), &image);
        // A click has no move in it, and without a move no segment is drawn, whatever the tip or
        // the button.
        drive.click({30, 30});
        drive.click({30, 30}, Qt::RightButton);

        QCOMPARE(drive.paintedCount, 0);
        QVERIFY(!drive.strokeChanged);
        QCOMPARE(countPixels(image, background), image.width() * image.height());
    }
}

void TestPaintBrush::moveToSamePoint_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<Qt::PenCapStyle>("cap");
    QTest::addColumn<int>("pixels");

    // Tip and width decide what a segment of no length leaves: no square at all, or the single
    // pixel of a line. Both rows must still report one painting.
    QTest::newRow("square tip lays no square") << 5 << Qt::SquareCap << 0;
    QTest::newRow("width 1 draws the pixel") << 1 << Qt::RoundCap << 1;
}

void TestPaintBrush::moveToSamePoint()
{
    // A sub-pixel move at high zoom arrives as a move to the press point; it still counts as
    // painting for the stroke.
    QFETCH(int, width);
    QFETCH(Qt::PenCapStyle, cap);
    QFETCH(int, pixels);

    auto brush = makeBrush(width, cap);
    QImage image = whiteImage();
    ToolDriver drive(brush.get(), &image);
    drive.stroke({{20, 20}, {20, 20}});

    QCOMPARE(drive.paintedCount, 1);
    QVERIFY(drive.strokeChanged);
    QCOMPARE(countPixels(image, primary), pixels);
}

void TestPaintBrush::segmentsChainFromLastPoint()
{
    auto brush = makeBrush(1);
    QImage image = whiteImage();
    ToolDriver drive(brush.get(), &image);
    drive.stroke({{5, 5}, {15, 5}, {15, 15}});

    // Three points are one press and two moves, so two segments are reported.
    QCOMPARE(drive.paintedCount, 2);
    QCOMPARE(image.pixelColor(10, 5), primary);
    QCOMPARE(image.pixelColor(15, 10), primary);
    // A second segment wrongly started at the press point would cross the diagonal.
    QCOMPARE(image.pixelColor(10, 10), background);
    QCOMPARE(changedRect(image, background), QRect(QPoint(5, 5), QPoint(15, 15)));
}

void TestPaintBrush::roundTipHasPenWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("3") << 3;
    QTest::newRow("7") << 7;
    QTest::newRow("10") << 10;
}

void TestPaintBrush::roundTipHasPenWidth()
{
    QFETCH(int, width);
    auto brush = makeBrush(width, Qt::RoundCap);
    QImage image = whiteImage();
    ToolDriver drive(brush.get(), &image);
    drive.stroke({{15, 30}, {45, 30}});

    // The stroke is horizontal, so the height of the changed area is the thickness of the line.
    const QRect changed = changedRect(image, background);
    QCOMPARE(changed.height(), width);
    // Round caps reach beyond both ends of the segment.
    QVERIFY(changed.left() < 15 && changed.right() >= 45);
}

void TestPaintBrush::antialiasBlendsEdges()
{
    auto brush = makeBrush(6, Qt::RoundCap);
    QImage plain = whiteImage();
    {
        // The inner scope ends this driver before the same brush is given to another one.
        ToolDriver drive(brush.get(), &plain);
        drive.stroke({{5, 8}, {50, 40}});
    }
    QCOMPARE(blendedPixels(plain, primary), 0);

    brush->setAntialias(true);
    QImage smooth = whiteImage();
    {
        ToolDriver drive(brush.get(), &smooth);
        drive.stroke({{5, 8}, {50, 40}});
    }
    // The slanted stroke has long edges on both sides, so smoothing must leave clearly more than a
    // few blended pixels.
    QVERIFY(blendedPixels(smooth, primary) > 20);
}

void TestPaintBrush::colourChangeReachesNextStroke()
{
    auto brush = makeBrush(3);
    QImage image = whiteImage();
    ToolDriver drive(brush.get(), &image);
    // The colours change after the brush was set up with black and red; both strokes must use the
    // new ones.
    brush->setPrimaryColor(Qt::blue);
    brush->setSecondaryColor(Qt::green);
    drive.stroke({{5, 10}, {50, 10}});
    drive.stroke({{5, 40}, {50, 40}}, Qt::RightButton);

    QCOMPARE(image.pixelColor(25, 10), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(25, 40), QColor(Qt::green));
    // Neither count can be negative, so a sum of 0 means that both old colours are absent.
    QCOMPARE(countPixels(image, primary) + countPixels(image, secondary), 0);
}

void TestPaintBrush::noPaintDeviceNoPainting()
{
    auto brush = makeBrush(5);
    // Built without an image, so press, move and release all have to cope with having nothing to
    // paint on.
    FakeToolEnvironment env;
    int &painted = env.paintedCount;
    brush->mousePress(env, {1, 1}, Qt::LeftButton);
    brush->mouseMove(env, {20, 20});
    brush->mouseRelease(env, {20, 20});
    QCOMPARE(painted, 0);
}

void TestPaintBrush::unpaintableImageReportsNoChange()
{
    // Qt cannot paint on indexed images (as GIF files open); claiming a change would record an
    // empty history step and mark the document modified.
    QImage indexed(20, 20, QImage::Format_Indexed8);
    indexed.setColorCount(1);
    indexed.setColor(0, background.rgba());
    // Fills with index 0, which the colour table above maps to the background.
    indexed.fill(0);
    auto brush = makeBrush(3);
    ToolDriver drive(brush.get(), &indexed);
    // Must come before the stroke. It keeps the expected warning out of the log and also fails the
    // test if that exact message never arrives.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin: Cannot paint on an image with the "
                                       "QImage::Format_Indexed8 format");
    drive.stroke({{2, 2}, {15, 15}});

    QCOMPARE(drive.paintedCount, 0);
    QVERIFY(!drive.strokeChanged);
}

void TestPaintBrush::cursorSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("size");

    // The size is width times scale, cut to a whole number and raised to at least 5.
    QTest::newRow("width 1 at 100% is raised to 5") << 1 << 1.0f << 5;
    QTest::newRow("width 5 at 100%") << 5 << 1.0f << 5;
    QTest::newRow("width 10 at 100%") << 10 << 1.0f << 10;
    QTest::newRow("width 10 at 200%") << 10 << 2.0f << 20;
    QTest::newRow("width 10 at 50%") << 10 << 0.5f << 5;
    // 10 x 0.45 = 4.5 falls below the minimum and becomes 5.
    QTest::newRow("width 10 at 45% is raised to 5") << 10 << 0.45f << 5;
    QTest::newRow("width 7 at 150% truncates 10.5") << 7 << 1.5f << 10;
    QTest::newRow("width 3 at 800%") << 3 << 8.0f << 24;
    // 99 x 0.1 = 9.9 is cut to 9, not rounded to 10.
    QTest::newRow("width 99 at 10%") << 99 << 0.1f << 9;
}

void TestPaintBrush::cursorSize()
{
    QFETCH(int, width);
    QFETCH(float, scale);
    QFETCH(int, size);

    auto brush = makeBrush(width);
    QImage image = whiteImage();
    // The driver has to exist before setScale() so that it can receive the cursor announced there.
    ToolDriver drive(brush.get(), &image);
    brush->setScale(scale);

    // The canvas takes the cursor from the signal, so check what arrives there.
    const QCursor cursor = drive.cursor;
    QCOMPARE(cursor.pixmap().size(), QSize(size, size));
    QCOMPARE(cursor.hotSpot(), QPoint(size / 2, size / 2));
    QCOMPARE(brush->cursor().pixmap().size(), QSize(size, size));
}

void TestPaintBrush::cursorIsDashedCircle()
{
    auto brush = makeBrush(30);
    // Pixels cannot be read from a pixmap, so it is turned into an image first.
    const QImage cursor = brush->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(cursor.size(), QSize(30, 30));

    const QColor gray(Qt::gray);
    int outline = 0;
    for (int y = 0; y < cursor.height(); ++y) {
        for (int x = 0; x < cursor.width(); ++x) {
            const QColor pixel = cursor.pixelColor(x, y);
            // Each pixel is either clear or exactly the outline colour, so the circle is drawn
            // without smoothing and can be counted by colour.
            QVERIFY(pixel.alpha() == 0 || pixel == gray);
            // The comparison adds 1 for an outline pixel and 0 for a clear one.
            outline += pixel == gray;
        }
    }
    // Inside, the corners and part of the outline stay clear.
    QCOMPARE(cursor.pixelColor(15, 15).alpha(), 0);
    QCOMPARE(cursor.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(cursor.pixelColor(29, 29).alpha(), 0);
    // Dashed: clearly fewer outline pixels than the same circle drawn solid.
    QImage solid(30, 30, QImage::Format_ARGB32);
    solid.fill(Qt::transparent);
    {
        QPainter painter(&solid);
        painter.setPen(QPen(gray, 1));
        painter.drawEllipse(solid.rect());
    }
    const int solidOutline = countPixels(solid, gray);
    // The bounds leave room for how the dashes fall. If the solid circle had 80 pixels, 41 to 63
    // would pass.
    QVERIFY2(outline > solidOutline / 2 && outline < solidOutline * 4 / 5,
             qPrintable(QStringLiteral("%1 of %2").arg(outline).arg(solidOutline)));
    // The circle touches all four sides of the pixmap.
    QCOMPARE(changedRect(cursor, Qt::transparent), QRect(0, 0, 30, 30));
}

void TestPaintBrush::setWidthAnnouncesCursor()
{
    auto brush = makeBrush(1);
    // Created after makeBrush(), so the signals of the initial setup are not counted.
    QSignalSpy cursorChanged(brush.get(), &Tool::cursorChanged);
    brush->setScale(2.0f);
    brush->setWidth(12);
    // One announcement for the scale and one for the width. The last cursor combines both: 12 x 2
    // = 24.
    QCOMPARE(cursorChanged.count(), 2);
    QCOMPARE(cursorChanged.last().at(0).value<QCursor>().pixmap().size(), QSize(24, 24));

    // Tip and anti-aliasing do not change what the cursor shows.
    brush->setCapStyle(Qt::SquareCap);
    brush->setAntialias(true);
    QCOMPARE(cursorChanged.count(), 2);
}

QTEST_MAIN(TestPaintBrush)
#include "tst_paintbrush.moc"
