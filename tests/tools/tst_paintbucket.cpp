/*
 * Drives the bucket tool with single presses and reads what the fake environment recorded instead
 * of any pixels. Left must request a fill in the primary colour, right one in the secondary, and
 * any other button or a point beside the image none. In each data row, primary and secondary are
 * flags: their sum is the expected number of fills.
 */
#include "PaintBucketTool.h"
#include "ToolDriver.h"

#include <QSignalSpy>
#include <QtTest>

class TestPaintBucket : public QObject
{
    Q_OBJECT
private slots:
    void press_data();
    void press();
};

void TestPaintBucket::press_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("primary");
    QTest::addColumn<int>("secondary");
    QTest::newRow("left fills primary") << int(Qt::LeftButton) << QPoint(3, 4) << 1 << 0;
    QTest::newRow("right fills secondary") << int(Qt::RightButton) << QPoint(9, 7) << 0 << 1;
    QTest::newRow("middle fills nothing") << int(Qt::MiddleButton) << QPoint(3, 4) << 0 << 0;
    // The image is 10 x 8, so its last row is y = 7 and y = 8 is just below it.
    QTest::newRow("beside the image") << int(Qt::LeftButton) << QPoint(3, 8) << 0 << 0;
    QTest::newRow("left of the image") << int(Qt::RightButton) << QPoint(-1, 0) << 0 << 0;
}

void TestPaintBucket::press()
{
    QFETCH(int, button);
    QFETCH(QPoint, point);
    QFETCH(int, primary);
    QFETCH(int, secondary);
    QImage image(10, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    PaintBucketTool tool;
    tool.setTolerance(7);
    FakeToolEnvironment env(&image);
    env.primary = Qt::red;
    env.secondary = Qt::green;
    tool.mousePress(env, point, Qt::MouseButton(button));
    QCOMPARE(env.fills.size(), primary + secondary);
    // Rows that expect no fill must skip this block, because first() needs a non-empty list.
    if (primary || secondary) {
        QCOMPARE(env.fills.first().point, point);
        QCOMPARE(env.fills.first().color, QColor(primary ? Qt::red : Qt::green));
        QCOMPARE(env.fills.first().tolerance, 7);
    }
    // The environment runs the fill as a step; the tool itself leaves the image alone.
    QCOMPARE(env.paintedCount, 0);
    QCOMPARE(env.overlaidCount, 0);
}

QTEST_GUILESS_MAIN(TestPaintBucket)
#include "tst_paintbucket.moc"
