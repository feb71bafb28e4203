/*
 * Tests the progress indicator without showing it: render() draws it into a transparent image, and
 * the tests judge single pixels, the rectangle that paintedArea() finds, or whole images against
 * each other. No test waits for real time to pass. timers() asks the event dispatcher which timers
 * the indicator holds, and tick() sends an event with the first one's id straight to the widget,
 * so startAnimation() has to come before a tick. The bar geometry is checked apart from this, as
 * plain numbers and without a widget.
 */
#include "QProgressIndicator.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QImage>
#include <QTimerEvent>
#include <QtTest>

// Renders the indicator onto a transparent image of its own size.
static QImage render(QProgressIndicator &indicator)
{
    QImage image(indicator.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out DrawWindowBackground, so pixels that the indicator does not
    // paint keep alpha 0. With the default flags the background could fill the image, and
    // paintedArea() could no longer tell the bars from it.
    indicator.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The rectangle covered by painted pixels, empty when nothing was drawn.
static QRect paintedArea(const QImage &image)
{
    // Joining a null QRect with another gives the other, so the first painted pixel starts the
    // area, and an image without one returns it still null. Faint antialiased pixels count too.
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

static QList<QAbstractEventDispatcher::TimerInfo> timers(QObject *object)
{
    return QAbstractEventDispatcher::instance()->registeredTimers(object);
}

// One animation step, as the running timer would deliver it.
static void tick(QProgressIndicator &indicator)
{
    const auto running = timers(&indicator);
    // first() below needs a list that is not empty, so a stopped indicator fails here.
    QVERIFY(!running.isEmpty());
    QTimerEvent event(running.first().timerId);
    // sendEvent() delivers before it returns, so the caller can render the new angle right away.
    QCoreApplication::sendEvent(&indicator, &event);
}

class TestProgressIndicator : public QObject
{
    Q_OBJECT
private slots:
    void capsuleGeometry_data();
    void capsuleGeometry();
    void drawsOnlyWhenRunningOrAskedTo();
    void drawsAtTheSmallerSide_data();
    void drawsAtTheSmallerSide();
    void turnsOneStepPerTick();
    void stoppedIndicatorKeepsItsAngle();
    void delayRules();
};

// In each row the length is outer minus inner, as in 59 - 22 = 37, and the radius is half the
// width rounded down, as in 3 / 2 = 1. The last two rows sit on either side of the change of bar
// shape: one more pixel of side makes the bar narrower, 2 instead of 3.
void TestProgressIndicator::capsuleGeometry_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("radius");
    QTest::newRow("20 pixels") << 20 << 9 << 3 << 6 << 2 << 1;
    QTest::newRow("120 pixels") << 120 << 59 << 22 << 37 << 8 << 4;
    QTest::newRow("32 pixels, still the wide bars") << 32 << 15 << 5 << 10 << 3 << 1;
    QTest::newRow("33 pixels, narrow bars") << 33 << 16 << 6 << 10 << 2 << 1;
}

void TestProgressIndicator::capsuleGeometry()
{
    QFETCH(int, side);
    const QProgressIndicator::Capsule capsule = QProgressIndicator::capsule(side);
    QTEST(capsule.outerRadius, "outer");
    QTEST(capsule.innerRadius, "inner");
    QTEST(capsule.height, "length");
    QTEST(capsule.width, "width");
    QTEST(capsule.radius, "radius");
}

void TestProgressIndicator::drawsOnlyWhenRunningOrAskedTo()
{
    QProgressIndicator indicator;
    indicator.resize(40, 40);
    QVERIFY(paintedArea(render(indicator)).isEmpty());
    indicator.setDisplayedWhenStopped(true);
    QVERIFY(!paintedArea(render(indicator)).isEmpty());
    indicator.setDisplayedWhenStopped(false);
    indicator.startAnimation();
    QVERIFY(!paintedArea(render(indicator)).isEmpty());
    indicator.stopAnimation();
    QVERIFY(paintedArea(render(indicator)).isEmpty());
}

void TestProgressIndicator::drawsAtTheSmallerSide_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("area");
    // The bars reach outerRadius from the centre ((left + right) / 2, (top + bottom) / 2).
    QTest::newRow("20 x 20") << QSize(20, 20) << QRect(QPoint(0, 0), QPoint(18, 18));
    // The centre is ((0 + 119) / 2, (0 + 159) / 2) = (59, 79), and the smaller side, 120, gives an
    // outerRadius of 59. So the bars span 0 to 118 across and 79 - 59 = 20 to 79 + 59 = 138 down.
    QTest::newRow("120 x 160, the page indicator")
        << QSize(120, 160) << QRect(QPoint(0, 20), QPoint(118, 138));
}

void TestProgressIndicator::drawsAtTheSmallerSide()
{
    QFETCH(QSize, size);
    QFETCH(QRect, area);
    QProgressIndicator indicator;
    indicator.resize(size);
    indicator.setDisplayedWhenStopped(true);
    const QRect painted = paintedArea(render(indicator));
    // Antialiased rounded ends may or may not touch the outermost pixel row.
    QVERIFY2(qAbs(painted.left() - area.left()) <= 1 && qAbs(painted.right() - area.right()) <= 1 &&
                 qAbs(painted.top() - area.top()) <= 1 &&
                 qAbs(painted.bottom() - area.bottom()) <= 1,
             qPrintable(QString("painted %1,%2 %3x%4")
                            .arg(painted.x())
                            .arg(painted.y())
                            .arg(painted.width())
                            .arg(painted.height())));
}

void TestProgressIndicator::turnsOneStepPerTick()
{
    QProgressIndicator indicator;
    indicator.resize(120, 120);
    indicator.setColor(Qt::blue);
    indicator.startAnimation();
    const QImage start = render(indicator);
    // At angle 0 the opaque bar stands straight up from the centre (59, 59).
    QCOMPARE(qAlpha(start.pixel(59, 10)), 255);
    // QImage::pixel() returns colours that are not premultiplied, so the blue reads 255 in full.
    QCOMPARE(qBlue(start.pixel(59, 10)), 255);

    tick(indicator);
    const QImage next = render(indicator);
    QVERIFY(next != start);
    // The bar that follows the leader, one twelfth more transparent, is now at the top.
    QVERIFY(qAbs(qAlpha(next.pixel(59, 10)) - 234) <= 1);
    // The leader moved 30 degrees clockwise: 45 pixels out lies at (59 + 22, 59 - 39).
    QCOMPARE(qAlpha(next.pixel(81, 20)), 255);

    // The tick above was the first, so eleven more make twelve steps of 30 degrees, a full turn.
    // The exact comparison also shows that no rounding error builds up over a turn.
    for (int i = 1; i < 12; ++i)
        tick(indicator);
    QCOMPARE(render(indicator), start);
}

void TestProgressIndicator::stoppedIndicatorKeepsItsAngle()
{
    QProgressIndicator indicator;
    indicator.resize(60, 60);
    indicator.startAnimation();
    const QImage atZero = render(indicator);
    for (int i = 0; i < 3; ++i)
        tick(indicator);
    const QImage running = render(indicator);
    // The id has to be read while the animation runs, because stopAnimation() leaves no timer to
    // ask for.
    const int staleTimer = timers(&indicator).first().timerId;

    indicator.stopAnimation();
    indicator.setDisplayedWhenStopped(true);
    QCOMPARE(render(indicator), running);
    // Stands for a timer event that still arrives after the stop. It must not turn the bars, so
    // the image stays at the three steps, 90 degrees, reached before.
    QTimerEvent stale(staleTimer);
    QCoreApplication::sendEvent(&indicator, &stale);
    QCOMPARE(render(indicator), running);

    // Starting again begins at angle 0.
    indicator.startAnimation();
    QCOMPARE(render(indicator), atZero);
}

void TestProgressIndicator::delayRules()
{
    QProgressIndicator indicator;
    QCOMPARE(indicator.animationDelay(), 40);
    QVERIFY(timers(&indicator).isEmpty());

    indicator.startAnimation();
    // The list is a snapshot, so it is fetched again after each change that may replace the timer.
    auto running = timers(&indicator);
    QCOMPARE(running.size(), 1);
    QCOMPARE(running.first().interval, 40);
    QCOMPARE(running.first().timerType, Qt::CoarseTimer);
    // A second start keeps the one timer.
    indicator.startAnimation();
    QCOMPARE(timers(&indicator).size(), 1);

    // A new delay while running must take effect at once and still leave a single timer, or the
    // bars would turn at two rates.
    indicator.setAnimationDelay(100);
    running = timers(&indicator);
    QCOMPARE(running.size(), 1);
    QCOMPARE(running.first().interval, 100);

    indicator.stopAnimation();
    QVERIFY(!indicator.isAnimated());
    QVERIFY(timers(&indicator).isEmpty());

    // While stopped only the stored delay changes; the next start uses it.
    indicator.setAnimationDelay(70);
    QVERIFY(timers(&indicator).isEmpty());
    QVERIFY(!indicator.isAnimated());
    QCOMPARE(indicator.property("delay").toInt(), 70);
    indicator.startAnimation();
    QCOMPARE(timers(&indicator).first().interval, 70);
}

QTEST_MAIN(TestProgressIndicator)
#include "tst_progressindicator.moc"
