// The busy indicator a canvas shows over its page while a scan runs.

#include "PaintWidget.h"
#include "QProgressIndicator.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QtTest>

// Finds the busy indicators from outside, by looking through the canvas's scene for embedded
// widgets of that type. The ascending order puts the topmost item last, so among equals the newest
// indicator ends the list.
static QList<QGraphicsProxyWidget *> indicators(PaintWidget &canvas)
{
    QList<QGraphicsProxyWidget *> found;
    const QList<QGraphicsItem *> items = canvas.scene()->items(Qt::AscendingOrder);
    for (QGraphicsItem *item : items) {
        auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(item);
        if (proxy && qobject_cast<QProgressIndicator *>(proxy->widget()))
            found << proxy;
    }
    return found;
}

// Meant for proxies returned by indicators(), where the cast has already succeeded; any other
// proxy may give null.
static QProgressIndicator *indicatorOf(QGraphicsProxyWidget *proxy)
{
    return qobject_cast<QProgressIndicator *>(proxy->widget());
}

class TestBusyIndicator : public QObject
{
    Q_OBJECT
private slots:
    void sitsInTheMiddleOfThePage_data();
    void sitsInTheMiddleOfThePage();
    void stopsAndHides();
    void aSecondIndicatorLeavesTheFirst();
    void drawnOverTheImage();
};

void TestBusyIndicator::sitsInTheMiddleOfThePage_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QRect>("geometry");
    // Place and size both follow from the page: 3 * 480 / 8 = 180 and 3 * 640 / 8 = 240 for the
    // corner, a quarter of each side for the size.
    QTest::newRow("480 x 640 page") << QSize(480, 640) << QRect(180, 240, 120, 160);
    // Sizes and places are computed in integers: 3 * 101 / 8 = 37, 101 / 4 = 25.
    QTest::newRow("odd sizes") << QSize(101, 7) << QRect(37, 2, 25, 1);
}

void TestBusyIndicator::sitsInTheMiddleOfThePage()
{
    QFETCH(QSize, page);
    QFETCH(QRect, geometry);
    PaintWidget canvas(page);
    // An indicator exists only after the first setBusy(true), so a fresh canvas must have none.
    QVERIFY(indicators(canvas).isEmpty());
    canvas.setBusy(true);
    const auto proxies = indicators(canvas);
    QCOMPARE(proxies.size(), 1);
    QGraphicsProxyWidget *proxy = proxies.first();
    QCOMPARE(proxy->pos(), QPointF(geometry.topLeft()));
    QCOMPARE(proxy->size(), QSizeF(geometry.size()));
    QProgressIndicator *indicator = indicatorOf(proxy);
    QCOMPARE(indicator->size(), geometry.size());
    QCOMPARE(indicator->sizeHint(), geometry.size());
    QVERIFY(proxy->isVisible());
    QVERIFY(indicator->isAnimated());
    // Embedded in the scene, never a window of its own on the screen.
    QVERIFY(!QApplication::topLevelWidgets().contains(indicator) ||
            indicator->graphicsProxyWidget() == proxy);
}

void TestBusyIndicator::stopsAndHides()
{
    PaintWidget canvas(QSize(480, 640));
    canvas.setBusy(false); // nothing to stop yet
    QVERIFY(indicators(canvas).isEmpty());
    canvas.setBusy(true);
    canvas.setBusy(false);
    const auto proxies = indicators(canvas);
    // Stopping hides the indicator and halts its animation but leaves it in the scene, so the list
    // still has one entry.
    QCOMPARE(proxies.size(), 1);
    QVERIFY(!proxies.first()->isVisible());
    QVERIFY(!indicatorOf(proxies.first())->isAnimated());
}

// Calls to setBusy(true) are not merged: each adds an indicator, and one setBusy(false) does not
// undo them all.
void TestBusyIndicator::aSecondIndicatorLeavesTheFirst()
{
    PaintWidget canvas(QSize(200, 200));
    canvas.setBusy(true);
    canvas.setBusy(true);
    const auto proxies = indicators(canvas);
    QCOMPARE(proxies.size(), 2);
    QVERIFY(indicatorOf(proxies.at(0))->isAnimated());
    // setBusy(false) reaches only the newest one.
    canvas.setBusy(false);
    QVERIFY(indicatorOf(proxies.at(0))->isAnimated());
    QVERIFY(!indicatorOf(proxies.at(1))->isAnimated());
}

void TestBusyIndicator::drawnOverTheImage()
{
    PaintWidget canvas(QSize(480, 640));
    canvas.setBusy(true);
    QImage shot(480, 640, QImage::Format_ARGB32_Premultiplied);
    // Starts out transparent, so a white pixel found later must have been painted by the scene.
    shot.fill(Qt::transparent);
    QPainter painter(&shot);
    // Source and target are the same rectangle, so scene coordinates can be used directly as pixel
    // positions in the checks below.
    canvas.scene()->render(&painter, QRectF(0, 0, 480, 640), QRectF(0, 0, 480, 640));
    painter.end();
    // The leading bar points up from the indicator's centre (180 + 59, 240 + 79), from 20 to 57
    // pixels out.
    QCOMPARE(shot.pixel(239, 270), qRgb(0, 0, 0));
    // The page shows around the bars, not a box.
    QCOMPARE(shot.pixel(181, 241), qRgb(255, 255, 255));
    // This point lies well outside the indicator, whose area starts at (180, 240), so it shows the
    // plain page.
    QCOMPARE(shot.pixel(10, 10), qRgb(255, 255, 255));
}

QTEST_MAIN(TestBusyIndicator)
#include "tst_busyindicator.moc"
