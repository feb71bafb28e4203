#include "BlurTool.h"
#include "Fixtures.h"
#include "ToolDriver.h"

#include <QtTest>

namespace {

// White with a black left half: a hard vertical edge between x = 59 and x = 60.
QImage edge()
{
    QImage image = filled(QSize(120, 100), Qt::white);
    QPainter(&image).fillRect(0, 0, 60, 100, Qt::black);
    return image;
}

int warnings = 0;
void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        ++warnings;
}

} // namespace

class TestBlur : public QObject
{
    Q_OBJECT

private slots:
    void clickIsOneDabAroundPoint();
    void dabSoftensEdge();
    void pressureIsDabStrength();
    void edgeKeepsTheColoursOfItsSides_data();
    void edgeKeepsTheColoursOfItsSides();
    void borderTakesOnlyPixelsInside();
    void smallRadiusPaintsNothing_data();
    void smallRadiusPaintsNothing();
    void radiusChangesCursorAtOnce();
};

void TestBlur::clickIsOneDabAroundPoint()
{
    QImage image = edge();
    BlurTool tool;
    tool.setRadius(20);
    ToolDriver drive(&tool, &image);
    drive.click(QPoint(60, 50));
    QCOMPARE(drive.paintedCount, 1);
    QCOMPARE(drive.overlaidCount, 0);
    QVERIFY(drive.strokeChanged);

    QRect changed;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != edge().pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    QVERIFY(!changed.isEmpty());
    QVERIFY(QRect(50, 40, 20, 20).contains(changed));
}

void TestBlur::dabSoftensEdge()
{
    QImage image = edge();
    BlurTool tool;
    tool.setRadius(20);
    ToolDriver drive(&tool, &image);
    drive.stroke({QPoint(60, 50), QPoint(60, 51), QPoint(60, 52)});
    // Both sides of the edge move towards each other; far from it nothing changes.
    const int dark = qRed(image.pixel(59, 51));
    const int light = qRed(image.pixel(60, 51));
    QVERIFY2(dark > 0 && light < 255, qPrintable(QStringLiteral("%1 %2").arg(dark).arg(light)));
    QVERIFY(dark < light);
    QCOMPARE(image.pixel(20, 51), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(100, 51), qRgb(255, 255, 255));
}

void TestBlur::pressureIsDabStrength()
{
    // The dark pixel next to the edge moves further towards the light side at full pressure.
    int change[2] = {0, 0};
    const int pressures[2] = {10, 1};
    for (int i = 0; i < 2; ++i) {
        QImage image = edge();
        BlurTool tool;
        tool.setRadius(32);
        tool.setPressure(pressures[i]);
        ToolDriver drive(&tool, &image);
        drive.click(QPoint(60, 50));
        change[i] = qRed(image.pixel(59, 50));
    }
    QVERIFY2(change[1] > 0 && change[0] > 5 * change[1],
             qPrintable(QStringLiteral("%1 %2").arg(change[0]).arg(change[1])));
}

void TestBlur::edgeKeepsTheColoursOfItsSides_data()
{
    QTest::addColumn<QColor>("background");
    QTest::newRow("green on white") << QColor(Qt::white);
    QTest::newRow("green on black") << QColor(Qt::black);
    // Nothing dark may come from the transparent side.
    QTest::newRow("green on transparent") << QColor(Qt::transparent);
}

// Five passes along the edge of a green square: each pixel stays a mix of the two sides, so the
// green keeps its own level where it is opaque, and transparent pixels gain no colour of their own.
void TestBlur::edgeKeepsTheColoursOfItsSides()
{
    QFETCH(QColor, background);
    const QColor green(0, 170, 0);
    QImage image = filled(QSize(120, 120), background);
    QPainter(&image).fillRect(30, 30, 60, 60, green);
    BlurTool tool;
    tool.setRadius(24);
    ToolDriver drive(&tool, &image);
    for (int pass = 0; pass < 5; ++pass) {
        QVector<QPoint> stroke;
        for (int y = 30; y <= 90; y += 2)
            stroke << QPoint(30, y);
        drive.stroke(stroke);
    }
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    const QColor other = background.alpha() == 0 ? green : background;
    bool softened = false;
    for (int y = 20; y < 100; ++y)
        for (int x = 10; x < 50; ++x) {
            const QColor seen = straight.pixelColor(x, y);
            // Faint pixels hold their colour in few levels, and dab after dab it drifts there.
            if (seen.alpha() < 250)
                continue;
            const int slack = 4;
            const auto within = [slack](int value, int a, int b) {
                return value >= qMin(a, b) - slack && value <= qMax(a, b) + slack;
            };
            QVERIFY2(
                within(seen.red(), green.red(), other.red()) &&
                    within(seen.green(), green.green(), other.green()) &&
                    within(seen.blue(), green.blue(), other.blue()),
                qPrintable(
                    QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(seen.name(QColor::HexArgb))));
            if (straight.pixel(x, y) != filled(QSize(1, 1), background).pixel(0, 0) &&
                seen != green)
                softened = true;
        }
    QVERIFY(softened || background.alpha() == 0);
    // Inside, two brush widths from the edge, the square is untouched.
    QCOMPARE(straight.pixelColor(70, 60), green);
}

void TestBlur::borderTakesOnlyPixelsInside()
{
    // A black edge at the image's border: what lies beyond the border is not black or anything.
    QImage image = filled(QSize(120, 100), Qt::white);
    QPainter(&image).fillRect(0, 0, 1, 100, Qt::black);
    const QImage before = image;
    BlurTool tool;
    tool.setRadius(20);
    ToolDriver drive(&tool, &image);
    warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countWarnings);
    drive.click(QPoint(2, 3));
    qInstallMessageHandler(previous);

    QCOMPARE(warnings, 0);
    QRect changed;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != before.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    QVERIFY(!changed.isEmpty());
    QVERIFY(QRect(0, 0, 2 + 10, 3 + 10).contains(changed));
    // The border column only lightens, and no more than its neighbours could make it.
    QVERIFY(qRed(image.pixel(0, 3)) > 0 && qRed(image.pixel(0, 3)) < 128);
    QCOMPARE(qAlpha(image.pixel(0, 3)), 255);
}

void TestBlur::smallRadiusPaintsNothing_data()
{
    QTest::addColumn<int>("radius");
    QTest::newRow("radius 0") << 0;
    QTest::newRow("radius 1") << 1;
}

void TestBlur::smallRadiusPaintsNothing()
{
    QFETCH(int, radius);

    QImage image = edge();
    BlurTool tool;
    tool.setRadius(radius);
    QCOMPARE(tool.cursor().pixmap().size(), QSize(5, 5));
    ToolDriver drive(&tool, &image);
    drive.click(QPoint(60, 50));
    QCOMPARE(image, edge());
}

void TestBlur::radiusChangesCursorAtOnce()
{
    BlurTool tool;
    QImage image = edge();
    ToolDriver drive(&tool, &image);
    tool.setScale(1.5f);
    tool.setRadius(20);
    QCOMPARE(drive.cursor.pixmap().size(), QSize(30, 30));
}

QTEST_MAIN(TestBlur)
#include "tst_blur.moc"
