/*
 * Checks that a press with the paint bucket only announces where to fill. A left press inside the
 * image emits floodFillPrimaryColor and a right press floodFillSecondaryColor, both with the
 * pressed point; a middle press or a point outside the image emits neither. Each data row holds a
 * button, a point and the expected count of either signal.
 */
#include "PaintBucketTool.h"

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
    // The button is stored as an int and cast back in press(), so the enum needs no metatype
    // declaration.
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("primary");
    QTest::addColumn<int>("secondary");
    QTest::newRow("left fills primary") << int(Qt::LeftButton) << QPoint(3, 4) << 1 << 0;
    // (9, 7) is the last pixel of the 10 x 8 image, so the far corner still counts as inside.
    QTest::newRow("right fills secondary") << int(Qt::RightButton) << QPoint(9, 7) << 0 << 1;
    QTest::newRow("middle fills nothing") << int(Qt::MiddleButton) << QPoint(3, 4) << 0 << 0;
    // The rows run from 0 to 7, so row 8 is the first one below the image.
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
    tool.setPaintDevice(&image);
    QSignalSpy primarySpy(&tool, &PaintBucketTool::floodFillPrimaryColor);
    QSignalSpy secondarySpy(&tool, &PaintBucketTool::floodFillSecondaryColor);
    QSignalSpy paintedSpy(&tool, &Tool::painted);
    QSignalSpy overlaidSpy(&tool, &Tool::overlaid);
    tool.mousePress(point, Qt::MouseButton(button));
    QCOMPARE(primarySpy.count(), primary);
    QCOMPARE(secondarySpy.count(), secondary);
    // first() must not be called on an empty list, so the point is read only where a signal is
    // expected; the count check above has already ended the test if none came.
    if (primary)
        QCOMPARE(primarySpy.first().first().toPoint(), point);
    if (secondary)
        QCOMPARE(secondarySpy.first().first().toPoint(), point);
    // The fill is the main window's; the tool itself leaves the image alone.
    QCOMPARE(paintedSpy.count(), 0);
    QCOMPARE(overlaidSpy.count(), 0);
}

// Images and signals need no window system, so a plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestPaintBucket)
#include "tst_paintbucket.moc"
