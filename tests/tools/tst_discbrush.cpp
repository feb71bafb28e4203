// The round brush of the stamp and blur tools: where a dab lands is what the tools report as
// changed, so every pixel of the disc has to lie in it.

#include "DiscBrush.h"

#include <QtTest>

class TestDiscBrush : public QObject
{
    Q_OBJECT
private slots:
    void discLiesInItsArea_data();
    void discLiesInItsArea();
    void tinyRadiusIsEmpty();
    void cursorFollowsRadiusAndZoom();
};

void TestDiscBrush::discLiesInItsArea_data()
{
    QTest::addColumn<int>("radius");
    for (int radius : {2, 3, 7, 20, 33})
        QTest::addRow("radius %d", radius) << radius;
}

void TestDiscBrush::discLiesInItsArea()
{
    QFETCH(int, radius);
    const DiscBrush brush(radius);
    QVERIFY(!brush.isEmpty());
    const QPoint centre(-4, 11);
    const QRect area = brush.area(centre);
    QCOMPARE(area.size(), brush.size());
    const QRect picture(QPoint(0, 0), brush.size());

    int visited = 0;
    QRegion disc;
    QPoint last(INT_MIN, INT_MIN);
    brush.forEachOffset([&](const QPoint &offset, int distanceSquared) {
        ++visited;
        QCOMPARE(distanceSquared, offset.x() * offset.x() + offset.y() * offset.y());
        // Column by column, each from the top: the order the stamp draws its random choices in.
        QVERIFY(offset.x() > last.x() || (offset.x() == last.x() && offset.y() > last.y()));
        last = offset;
        // The picture's pixel for an offset is where the dab puts it in the image.
        QVERIFY(picture.contains(brush.pixel(offset)));
        QCOMPARE(area.topLeft() + brush.pixel(offset), centre + offset);
        if (brush.contains(distanceSquared))
            disc += QRect(centre + offset, QSize(1, 1));
    });
    QCOMPARE(visited, (radius / 2) * (radius / 2) * 4);
    QVERIFY((disc - area).isEmpty());
    // The disc reaches the edges of its square, so the area is no larger than needed.
    QCOMPARE(disc.boundingRect(), QRect(area.topLeft(), QSize(radius / 2 * 2, radius / 2 * 2)));
}

void TestDiscBrush::tinyRadiusIsEmpty()
{
    QVERIFY(DiscBrush(0).isEmpty());
    QVERIFY(DiscBrush(1).isEmpty());
    DiscBrush brush(1);
    brush.setRadius(2);
    QVERIFY(!brush.isEmpty());
    QCOMPARE(brush.radius(), 2);
}

void TestDiscBrush::cursorFollowsRadiusAndZoom()
{
    QCOMPARE(DiscBrush(20).cursor(2.0f).pixmap().size(), QSize(40, 40));
    QCOMPARE(DiscBrush(20).cursor(0.1f).pixmap().size(), QSize(5, 5));
    // The hot spot is the middle of the circle.
    QCOMPARE(DiscBrush(20).cursor(1.0f).hotSpot(), QPoint(10, 10));
}

QTEST_MAIN(TestDiscBrush)
#include "tst_discbrush.moc"
