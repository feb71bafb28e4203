#include "PaintBrushAdvTool.h"
#include "ToolDriver.h"

#include <QPixmap>
#include <QtTest>

namespace {

QImage transparentImage(int width = 200, int height = 120)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A brush picture as the panel hands it over: 96 x 32, the shape in the left square.
QPixmap brushPicture(int shapeAlpha = 255, int edgeAlpha = 255)
{
    QImage picture(96, 32, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            picture.setPixelColor(x, y, QColor(200, 100, 50, shapeAlpha));
    for (int x = 8; x < 24; ++x)
        picture.setPixelColor(x, 7, QColor(10, 20, 30, edgeAlpha));
    return QPixmap::fromImage(picture);
}

void setUp(PaintBrushAdvTool &tool, int pressure, int step, bool fade,
           const QPixmap &picture = brushPicture())
{
    tool.setPrimaryColor(Qt::blue);
    tool.setSecondaryColor(Qt::red);
    tool.setWidth(32);
    tool.setBrushPixmap(picture);
    tool.setPressure(pressure);
    tool.setStep(step);
    tool.setFade(fade);
}

// The picture recoloured and stamped once with its top-left corner at `corner`.
QImage oneStamp(QPoint corner, const QColor &color = Qt::blue)
{
    QImage expected = transparentImage();
    QPainter painter(&expected);
    painter.fillRect(QRect(corner + QPoint(8, 7), QSize(16, 17)), color);
    painter.end();
    return expected;
}

} // namespace

class TestPaintBrushAdv : public QObject
{
    Q_OBJECT

private slots:
    void pressureGivesOpacity_data();
    void pressureGivesOpacity();
    void recolouringMakesEveryShapePixelOpaque();
    void rightButtonUsesSecondaryColour();
    void clickPaintsNothing();
    void fadeMakesStrokeInvisible_data();
    void fadeMakesStrokeInvisible();
    void stepCountsFromTheLastReference();
    void stampPositions_data();
    void stampPositions();
    void withoutPictureOrDeviceNothingIsPainted();
    void cursorFollowsZoomOnly_data();
    void cursorFollowsZoomOnly();
};

void TestPaintBrushAdv::pressureGivesOpacity_data()
{
    QTest::addColumn<int>("pressure");
    QTest::addColumn<int>("alpha");

    QTest::newRow("10: opaque") << 10 << 255;
    QTest::newRow("5: a quarter") << 5 << 64;
    QTest::newRow("1: a hundredth") << 1 << 3;
}

void TestPaintBrushAdv::pressureGivesOpacity()
{
    QFETCH(int, pressure);
    QFETCH(int, alpha);

    PaintBrushAdvTool tool;
    setUp(tool, pressure, 1, false);
    QImage image = transparentImage();
    // One move of one pixel: a single stamp centred on the press point.
    ToolDriver(&tool, &image).stroke({{60, 50}, {61, 50}});
    // The painter quantises opacity to 1/256 steps.
    QVERIFY2(qAbs(qAlpha(image.pixel(60, 50)) - alpha) <= 2,
             qPrintable(QString::number(qAlpha(image.pixel(60, 50)))));
    QCOMPARE(image.pixel(90, 50), 0u);
}

void TestPaintBrushAdv::recolouringMakesEveryShapePixelOpaque()
{
    PaintBrushAdvTool tool;
    setUp(tool, 10, 1, false, brushPicture(90, 1));
    QImage image = transparentImage();
    ToolDriver(&tool, &image).stroke({{60, 50}, {61, 50}});
    // Centred: the picture's corner goes to (60 - 16, 50 - 16).
    QCOMPARE(image, oneStamp({44, 34}));

    // The recoloured shape replaces the picture: the next press recolours the same shape.
    image = transparentImage();
    ToolDriver(&tool, &image).stroke({{120, 50}, {121, 50}}, Qt::RightButton);
    QCOMPARE(image, oneStamp({104, 34}, Qt::red));
}

void TestPaintBrushAdv::rightButtonUsesSecondaryColour()
{
    PaintBrushAdvTool tool;
    setUp(tool, 10, 1, false);
    QImage image = transparentImage();
    ToolDriver(&tool, &image).stroke({{60, 50}, {61, 50}}, Qt::RightButton);
    QCOMPARE(image, oneStamp({44, 34}, Qt::red));
}

void TestPaintBrushAdv::clickPaintsNothing()
{
    PaintBrushAdvTool tool;
    setUp(tool, 10, 1, false);
    QImage image = transparentImage();
    ToolDriver drive(&tool, &image);
    drive.click({60, 50});
    QVERIFY(!drive.strokeChanged);
    QCOMPARE(image, transparentImage());
}

void TestPaintBrushAdv::fadeMakesStrokeInvisible_data()
{
    QTest::addColumn<int>("pressure");
    QTest::addColumn<int>("visibleMoves");

    QTest::newRow("pressure 10 fades in 100 moves") << 10 << 100;
    QTest::newRow("pressure 5 fades in 25 moves") << 5 << 25;
}

void TestPaintBrushAdv::fadeMakesStrokeInvisible()
{
    QFETCH(int, pressure);
    QFETCH(int, visibleMoves);

    PaintBrushAdvTool tool;
    setUp(tool, pressure, 1, true);
    QImage image = transparentImage(400, 60);
    FakeToolEnvironment env(&image);
    // Each move uncovers a fresh strip, which shows the opacity of that move's stamps.
    tool.mousePress(env, {20, 30}, Qt::LeftButton);
    QPoint point(20, 30);
    int lastVisible = 0;
    for (int move = 1; move <= visibleMoves + 10; ++move) {
        const QImage before = image;
        point += QPoint(3, 0);
        tool.mouseMove(env, point);
        if (image != before)
            lastVisible = move;
    }
    tool.mouseRelease(env, point);
    QVERIFY2(lastVisible >= visibleMoves - 3 && lastVisible <= visibleMoves,
             qPrintable(QString::number(lastVisible)));
}

// The step is measured from the reference point, which a stamp moves to the end of its move and
// which carries over into the next stroke.
void TestPaintBrushAdv::stepCountsFromTheLastReference()
{
    PaintBrushAdvTool tool;
    setUp(tool, 10, 10, false);
    QImage image = transparentImage();
    ToolDriver(&tool, &image).stroke({{50, 50}, {60, 50}});
    QVERIFY(image != transparentImage());

    // Starts 2 pixels from the reference (60, 50): nothing until the path is 10 away, then one
    // stamp at x = 70, after which the reference is the move's end (75, 50) and close again.
    image = transparentImage();
    FakeToolEnvironment env(&image);
    tool.mousePress(env, {62, 50}, Qt::LeftButton);
    tool.mouseMove(env, {64, 50});
    QCOMPARE(image, transparentImage());
    tool.mouseMove(env, {75, 50});
    tool.mouseRelease(env, {75, 50});
    QCOMPARE(image, oneStamp({70 - 16, 50 - 16}));
}

void TestPaintBrushAdv::stampPositions_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QVector<QPoint>>("path");
    QTest::addColumn<QVector<QPoint>>("stamps");

    // Step 1: the first move stamps x = 60 to 69 and leaves its end to the next move, which skips
    // that joint because it is the reference point.
    QVector<QPoint> joint;
    for (int x = 60; x < 70; ++x)
        joint << QPoint(x, 50);
    for (int y = 51; y < 60; ++y)
        joint << QPoint(70, y);
    QTest::newRow("step 1, two moves")
        << 1 << QVector<QPoint>{{60, 50}, {70, 50}, {70, 60}} << joint;

    // Step 10, one long move: after the first stamp the reference is the move's end, so every
    // pixel at least 10 away from it is stamped.
    QVector<QPoint> longMove;
    for (int x = 20; x <= 50; ++x)
        longMove << QPoint(x, 50);
    QTest::newRow("step 10, one long move")
        << 10 << QVector<QPoint>{{20, 50}, {60, 50}} << longMove;

    // A slanted move gets the stamps of both passes.
    QTest::newRow("slanted move") << 1 << QVector<QPoint>{{60, 50}, {63, 52}}
                                  << QVector<QPoint>{{60, 50}, {61, 50}, {62, 51}, {61, 51}};
}

void TestPaintBrushAdv::stampPositions()
{
    QFETCH(int, step);
    QFETCH(QVector<QPoint>, path);
    QFETCH(QVector<QPoint>, stamps);

    // A one-dot picture shows every stamp position.
    QImage dot(96, 32, QImage::Format_ARGB32);
    dot.fill(Qt::transparent);
    dot.setPixelColor(16, 16, Qt::white);
    PaintBrushAdvTool tool;
    setUp(tool, 10, step, false, QPixmap::fromImage(dot));
    QImage image = transparentImage();
    ToolDriver(&tool, &image).stroke(path);

    QImage expected = transparentImage();
    for (QPoint point : stamps)
        expected.setPixelColor(point, Qt::blue);
    QCOMPARE(image, expected);
}

void TestPaintBrushAdv::withoutPictureOrDeviceNothingIsPainted()
{
    PaintBrushAdvTool tool;
    setUp(tool, 10, 1, false, QPixmap());
    QImage image = transparentImage();
    ToolDriver(&tool, &image).stroke({{60, 50}, {90, 70}});
    QCOMPARE(image, transparentImage());

    FakeToolEnvironment env;
    int &painted = env.paintedCount;
    tool.setBrushPixmap(brushPicture());
    tool.mousePress(env, {60, 50}, Qt::LeftButton);
    tool.mouseMove(env, {90, 70});
    QCOMPARE(painted, 0);
}

void TestPaintBrushAdv::cursorFollowsZoomOnly_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("size");

    QTest::newRow("100 %") << 1.0f << 32;
    QTest::newRow("50 %") << 0.5f << 16;
    QTest::newRow("10 %") << 0.1f << 3;
    QTest::newRow("200 %") << 2.0f << 64;
}

void TestPaintBrushAdv::cursorFollowsZoomOnly()
{
    QFETCH(float, scale);
    QFETCH(int, size);

    PaintBrushAdvTool tool;
    int changes = 0;
    connect(&tool, &Tool::cursorChanged, this, [&changes] { ++changes; });
    setUp(tool, 3, 5, true);
    QCOMPARE(changes, 0);
    tool.setScale(scale);
    QCOMPARE(tool.cursor().pixmap().size(), QSize(size, size));
    QCOMPARE(tool.cursor().hotSpot(), QPoint(size / 2, size / 2));
}

QTEST_MAIN(TestPaintBrushAdv)
#include "tst_paintbrushadv.moc"
