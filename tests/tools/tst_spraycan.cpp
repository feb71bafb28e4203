#include "EventLoopWaits.h"
#include "SprayCanTool.h"
#include "ToolDriver.h"

#include <QAbstractEventDispatcher>
#include <QTimerEvent>
#include <QtTest>

#include <cmath>
#include <cstdlib>

namespace {

// Starting from full transparency, any alpha above zero marks a pixel that was sprayed.
QImage transparentImage(int size = 120)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Blue is the primary and red the secondary colour, so a test can tell from the pixels which one
// was used.
void setUp(SprayCanTool &tool, int size, int pressure, int dispersion, bool rainbow = false)
{
    tool.setPrimaryColor(Qt::blue);
    tool.setSecondaryColor(Qt::red);
    tool.setSize(size);
    tool.setPressure(pressure);
    tool.setDispersion(dispersion);
    tool.setRainbow(rainbow);
}

// Asks the dispatcher of the current thread, which exists because QTEST_MAIN creates an
// application object first.
QList<QAbstractEventDispatcher::TimerInfo> timersOf(QObject *object)
{
    return QAbstractEventDispatcher::instance()->registeredTimers(object);
}

// The spraying timer's interval in milliseconds, while a button is held.
int sprayInterval(SprayCanTool &tool)
{
    const auto timers = timersOf(&tool);
    return timers.isEmpty() ? 0 : timers.first().interval;
}

// One tick of the spraying timer, delivered at once instead of waiting for it.
void tick(SprayCanTool &tool)
{
    const auto timers = timersOf(&tool);
    // The timer must be running, so a button has to be down. A failed comparison leaves this
    // helper, not the test that called it.
    QCOMPARE(timers.size(), 1);
    QTimerEvent event(timers.first().timerId);
    QCoreApplication::sendEvent(&tool, &event);
}

// The most opaque pixel of the image, un-premultiplied.
QColor strongest(const QImage &image)
{
    // Starts fully transparent, so an unpainted image gives alpha 0. Among equals the first pixel
    // in row order wins.
    QRgb best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(best))
                best = image.pixel(x, y);
    return QColor::fromRgba(qUnpremultiply(best));
}

// Hue is a circle from 0 to 1, and this is the forward distance on it: from 0.995 to 0.005 gives
// 0.01. A small step backwards comes out close to 1 and so fails the checks for a small step.
double hueStep(double from, double to)
{
    return std::fmod(to - from + 1.0, 1.0);
}

} // namespace

class TestSprayCan : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void timerRunsOnlyWhileAButtonIsHeld();
    void holdingStillKeepsSpraying();
    void quickClickSpraysNothing();
    void discAlphaFallsFromCentreToRim();
    void paintedShareFollowsDispersion_data();
    void paintedShareFollowsDispersion();
    void pressureSetsOpacityAtPress_data();
    void pressureSetsOpacityAtPress();
    void rainbowHueAdvancesOnlyWhileSpraying();
    void buttonChoosesColour();
    void tinyDiscsPaintNothing_data();
    void tinyDiscsPaintNothing();
    void withoutPaintDeviceNothingIsSprayed();
};

// The dots come from the C library's generator: each function starts it afresh, so that what it
// sprays does not depend on which functions ran before it (a disc whose centre dot is left out
// shows its strongest alpha a few steps low).
void TestSprayCan::init()
{
    std::srand(1);
}

// An idle spray can must not wake the program.
void TestSprayCan::timerRunsOnlyWhileAButtonIsHeld()
{
    SprayCanTool tool;
    setUp(tool, 10, 10, 1);
    QImage image = transparentImage();
    FakeToolEnvironment env(&image);
    QVERIFY(timersOf(&tool).isEmpty());

    tool.mousePress(env, {50, 50}, Qt::LeftButton);
    auto timers = timersOf(&tool);
    QCOMPARE(timers.size(), 1);
    QCOMPARE(timers.first().interval, 10);

    // A second button pressed during the spray does not start a second timer.
    tool.mousePress(env, {50, 50}, Qt::RightButton);
    QCOMPARE(timersOf(&tool).size(), 1);

    tool.mouseRelease(env, {50, 50});
    QVERIFY(timersOf(&tool).isEmpty());
    tool.mousePress(env, {60, 60}, Qt::LeftButton);
    QCOMPARE(timersOf(&tool).size(), 1);
    tool.mouseRelease(env, {60, 60});
    QVERIFY(timersOf(&tool).isEmpty());
}

void TestSprayCan::holdingStillKeepsSpraying()
{
    SprayCanTool tool;
    setUp(tool, 10, 10, 1);
    QImage image = transparentImage();
    FakeToolEnvironment env(&image);
    int &painted = env.paintedCount;
    tool.mousePress(env, {30, 30}, Qt::LeftButton);
    const int interval = sprayInterval(tool);
    QTRY_VERIFY(painted >= 3);
    QVERIFY(qAlpha(image.pixel(30, 30)) > 0 || qAlpha(image.pixel(31, 31)) > 0);

    // After a move the timer sprays where the mouse now is.
    tool.mouseMove(env, {90, 90});
    const QImage afterMove = image;
    const int paintedAfterMove = painted;
    QTRY_VERIFY(painted > paintedAfterMove + 2);
    QCOMPARE(image.copy(0, 0, 60, 60), afterMove.copy(0, 0, 60, 60));
    QVERIFY(image.copy(80, 80, 20, 20) != afterMove.copy(80, 80, 20, 20));

    tool.mouseRelease(env, {90, 90});
    const int paintedAtRelease = painted;
    // Were the timer still running, it would have ticked by the time two of its intervals have
    // passed on a timer started only now.
    QVERIFY(EventLoopWaits::timePassed(2 * interval));
    QCOMPARE(painted, paintedAtRelease);
}

void TestSprayCan::quickClickSpraysNothing()
{
    SprayCanTool tool;
    setUp(tool, 10, 10, 1);
    QImage image = transparentImage();
    FakeToolEnvironment env(&image);
    int &painted = env.paintedCount;
    tool.mousePress(env, {30, 30}, Qt::LeftButton);
    const int interval = sprayInterval(tool);
    tool.mouseRelease(env, {30, 30});
    // A tick the click left behind would have come within two of the timer's intervals.
    QVERIFY(EventLoopWaits::timePassed(2 * interval));
    QCOMPARE(painted, 0);
    QCOMPARE(image, transparentImage());
}

void TestSprayCan::discAlphaFallsFromCentreToRim()
{
    SprayCanTool tool;
    setUp(tool, 41, 10, 1);
    QImage image = transparentImage();
    FakeToolEnvironment env(&image);
    tool.mousePress(env, {60, 60}, Qt::LeftButton);
    tool.mouseMove(env, {60, 60});
    tool.mouseRelease(env, {60, 60});

    // The disc's top-left corner is at 60 - 41 / 2 = 40, its centre at 40 + 20.
    const int h = 20;
    int painted = 0;
    int inside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            const double d = std::hypot(x - 60, y - 60);
            if (d > h) {
                QCOMPARE(alpha, 0);
                continue;
            }
            const int expected = int((1.0f - float(d) / h) * 255.0f);
            if (alpha) {
                QVERIFY2(qAbs(alpha - expected) <= 1,
                         qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(alpha)));
                ++painted;
            }
            inside += expected > 0;
        }
    }
    QVERIFY(painted > inside * 0.9);
    QCOMPARE(strongest(image).blue(), 255);
}

void TestSprayCan::paintedShareFollowsDispersion_data()
{
    QTest::addColumn<int>("dispersion");
    QTest::addColumn<double>("share");

    // The share is (51 - dispersion) / 51, which runs from about 0.98 through 0.51 down to 0.02.
    QTest::newRow("1: dense") << 1 << 50.0 / 51;
    QTest::newRow("25: half") << 25 << 26.0 / 51;
    QTest::newRow("50: sparse") << 50 << 1.0 / 51;
}

void TestSprayCan::paintedShareFollowsDispersion()
{
    QFETCH(int, dispersion);
    QFETCH(double, share);

    SprayCanTool tool;
    setUp(tool, 99, 10, dispersion);
    QImage image = transparentImage(160);
    FakeToolEnvironment env(&image);
    tool.mousePress(env, {80, 80}, Qt::LeftButton);
    tool.mouseMove(env, {80, 80});
    tool.mouseRelease(env, {80, 80});

    int painted = 0;
    int candidates = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            // Well inside the rim, where a painted dot is never fully transparent.
            if (std::hypot(x - 80, y - 80) <= 48) {
                ++candidates;
                painted += qAlpha(image.pixel(x, y)) > 0;
            }
    const double measured = double(painted) / candidates;
    QVERIFY2(qAbs(measured - share) < 0.02, qPrintable(QString::number(measured)));
}

void TestSprayCan::pressureSetsOpacityAtPress_data()
{
    QTest::addColumn<int>("pressure");
    QTest::addColumn<int>("alpha");

    // Alpha is pressure / 10 of 255: 127.5 for 5 and 25.5 for 1, rounded up here.
    QTest::newRow("10: opaque") << 10 << 255;
    QTest::newRow("5: half") << 5 << 128;
    QTest::newRow("1: a tenth") << 1 << 26;
}

void TestSprayCan::pressureSetsOpacityAtPress()
{
    QFETCH(int, pressure);
    QFETCH(int, alpha);

    SprayCanTool tool;
    setUp(tool, 99, pressure, 1);
    QImage image = transparentImage(160);
    FakeToolEnvironment env(&image);
    tool.mousePress(env, {80, 80}, Qt::LeftButton);
    // A change during the spray counts from the next press on.
    tool.setPressure(pressure == 10 ? 1 : 10);
    tool.mouseMove(env, {80, 80});
    tool.mouseRelease(env, {80, 80});
    QVERIFY2(qAbs(strongest(image).alpha() - alpha) <= 3,
             qPrintable(QString::number(strongest(image).alpha())));
}

void TestSprayCan::rainbowHueAdvancesOnlyWhileSpraying()
{
    SprayCanTool tool;
    setUp(tool, 21, 10, 1, true);
    QImage image = transparentImage(40);
    FakeToolEnvironment env(&image);

    tool.mousePress(env, {20, 20}, Qt::LeftButton);
    const int interval = sprayInterval(tool);
    tick(tool);
    const QColor first = strongest(image);
    QCOMPARE(first.hslSaturationF() > 0.9, true);

    image.fill(Qt::transparent);
    tick(tool);
    const double second = strongest(image).hslHueF();
    QVERIFY(qAbs(hueStep(first.hslHueF(), second) - 0.01) < 0.003);

    // A move sprays with the colour of the last tick.
    image.fill(Qt::transparent);
    tool.mouseMove(env, {20, 20});
    QVERIFY(qAbs(hueStep(second, strongest(image).hslHueF())) < 0.003);
    tool.mouseRelease(env, {20, 20});

    // Time without spraying does not move the hue; the next spray, with either button, goes on
    // from where the last one stopped. The time is that of a few ticks, passed with the event
    // loop running.
    QVERIFY(EventLoopWaits::timePassed(3 * interval));
    image.fill(Qt::transparent);
    tool.mousePress(env, {20, 20}, Qt::RightButton);
    tick(tool);
    const QColor third = strongest(image);
    QVERIFY(qAbs(hueStep(second, third.hslHueF()) - 0.01) < 0.003);
    tool.mouseRelease(env, {20, 20});
}

void TestSprayCan::buttonChoosesColour()
{
    SprayCanTool tool;
    setUp(tool, 21, 10, 1);
    QImage image = transparentImage(40);
    FakeToolEnvironment env(&image);
    tool.mousePress(env, {20, 20}, Qt::RightButton);
    tool.mouseMove(env, {20, 20});
    tool.mouseRelease(env, {20, 20});
    const QColor right = strongest(image);
    QCOMPARE(right.rgb(), qRgb(255, 0, 0));

    image.fill(Qt::transparent);
    tool.mousePress(env, {20, 20}, Qt::LeftButton);
    tool.mouseMove(env, {20, 20});
    tool.mouseRelease(env, {20, 20});
    QCOMPARE(strongest(image).rgb(), qRgb(0, 0, 255));
}

void TestSprayCan::tinyDiscsPaintNothing_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty disc") << 0;
    // 1 / 2 is 0 in whole numbers, and the falloff 1 - d / h has no value for a radius of 0.
    QTest::newRow("one pixel, zero radius") << 1;
}

void TestSprayCan::tinyDiscsPaintNothing()
{
    QFETCH(int, size);
    SprayCanTool tool;
    setUp(tool, size, 10, 1);
    QImage image = transparentImage(40);
    FakeToolEnvironment env(&image);
    tool.mousePress(env, {20, 20}, Qt::LeftButton);
    tool.mouseMove(env, {20, 20});
    tick(tool);
    tool.mouseRelease(env, {20, 20});
    QCOMPARE(image, transparentImage(40));
}

void TestSprayCan::withoutPaintDeviceNothingIsSprayed()
{
    SprayCanTool tool;
    setUp(tool, 21, 10, 1);
    FakeToolEnvironment env;
    int &painted = env.paintedCount;
    tool.mousePress(env, {20, 20}, Qt::LeftButton);
    tool.mouseMove(env, {20, 20});
    tick(tool);
    tool.mouseRelease(env, {20, 20});
    QCOMPARE(painted, 0);
}

QTEST_MAIN(TestSprayCan)
#include "tst_spraycan.moc"
