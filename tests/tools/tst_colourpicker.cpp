/*
 * Checks that one press of the colour picker changes the primary colour for the left button and
 * the secondary for the right. Each row gives a button, a point and 0/1 flags for which colour
 * should change. The test marks one pixel of a white image, presses there and compares the flags
 * with what the fake environment holds.
 */
#include "ColourPickerTool.h"
#include "ToolDriver.h"

#include <QSignalSpy>
#include <QtTest>

class TestColourPicker : public QObject
{
    Q_OBJECT
private slots:
    void press_data();
    void press();
};

void TestColourPicker::press_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("primary");
    QTest::addColumn<int>("secondary");
    QTest::newRow("left picks primary") << int(Qt::LeftButton) << QPoint(3, 4) << 1 << 0;
    QTest::newRow("right picks secondary") << int(Qt::RightButton) << QPoint(0, 0) << 0 << 1;
    QTest::newRow("middle picks nothing") << int(Qt::MiddleButton) << QPoint(3, 4) << 0 << 0;
    QTest::newRow("bottom-right pixel") << int(Qt::LeftButton) << QPoint(9, 7) << 1 << 0;
    QTest::newRow("beside the image") << int(Qt::LeftButton) << QPoint(10, 4) << 0 << 0;
    QTest::newRow("above the image") << int(Qt::RightButton) << QPoint(2, -1) << 0 << 0;
}

void TestColourPicker::press()
{
    QFETCH(int, button);
    QFETCH(QPoint, point);
    QFETCH(int, primary);
    QFETCH(int, secondary);
    QImage image(10, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    ColourPickerTool tool;
    // A coordinate outside the image falls back to 0 so that setPixel gets a valid position: (10,
    // 4) marks (0, 4) and (2, -1) marks (2, 0).
    image.setPixel(point.x() >= 0 && point.x() < 10 ? point.x() : 0,
                   point.y() >= 0 && point.y() < 8 ? point.y() : 0, qRgba(10, 20, 30, 128));
    FakeToolEnvironment env(&image);
    env.primary = Qt::red;
    env.secondary = Qt::green;
    tool.mousePress(env, point, Qt::MouseButton(button));
    // The clicked pixel's colour, made opaque.
    const QColor picked(image.valid(point) ? image.pixel(point) : 0);
    QCOMPARE(int(env.primary == picked && env.primary != QColor(Qt::red)), primary);
    QCOMPARE(int(env.secondary == picked && env.secondary != QColor(Qt::green)), secondary);
    // Counting the calls as well catches a colour that is set more than once, or set for a press
    // that should pick nothing.
    QCOMPARE(env.coloursSet, primary + secondary);
    QCOMPARE(env.paintedCount, 0);
}

QTEST_GUILESS_MAIN(TestColourPicker)
#include "tst_colourpicker.moc"
