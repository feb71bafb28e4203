/*
 * Checks which signal a press of the colour picker sends, and with which point, on a 10 by 8
 * image. Each data row gives a button, a point and the expected count of both pick signals; the
 * test then runs once per row with a new tool, so no state passes between rows.
 */
#include "ColourPickerTool.h"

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
    // The image covers x from 0 to 9 and y from 0 to 7, so (9, 7) is the last pixel inside and x =
    // 10 in the next row is the first column outside.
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
    tool.setPaintDevice(&image);
    QSignalSpy primarySpy(&tool, &ColourPickerTool::pickPrimaryColor);
    QSignalSpy secondarySpy(&tool, &ColourPickerTool::pickSecondaryColor);
    QSignalSpy paintedSpy(&tool, &Tool::painted);
    tool.mousePress(point, Qt::MouseButton(button));
    QCOMPARE(primarySpy.count(), primary);
    QCOMPARE(secondarySpy.count(), secondary);
    // The argument is read only where a signal is expected, since first() needs a list that is not
    // empty.
    if (primary)
        QCOMPARE(primarySpy.first().first().toPoint(), point);
    if (secondary)
        QCOMPARE(secondarySpy.first().first().toPoint(), point);
    QCOMPARE(paintedSpy.count(), 0);
}

QTEST_GUILESS_MAIN(TestColourPicker)
#include "tst_colourpicker.moc"
