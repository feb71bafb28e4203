/*
 * Drives the stamp tool with synthetic keys and mouse strokes and checks the resulting pixels.
 * Most tests build a Stamp, which ties an image, a tool and a driver together, pick a source by
 * Ctrl+click, stroke somewhere else and compare the image with a copy kept from before. The source
 * has to be picked before a stroke can copy anything. Two start pictures serve different ends: one
 * shows copies from a wrong place, the other gives plain black and white values to measure. Tests
 * that watch for Qt warnings share one global counter, which they reset first.
 */
#include "StampTool.h"
#include "ToolDriver.h"

#include <QKeyEvent>
#include <QtTest>

namespace {

// Red and green encode the position, so two pixels are equal only if their columns are a multiple
// of 256 apart. A copy that is off by a few pixels therefore mismatches everywhere.
QImage patterned(const QSize &size = QSize(300, 250))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 13) % 256));
    return image;
}

// Left half black, right half white.
QImage halves(const QSize &size = QSize(300, 250))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, so painting has finished
    // before the image is returned.
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::black);
    return image;
}

// Hands the key to the tool directly, with a short-lived environment that has no image, not
// through a test's ToolDriver. Press and release must be paired by the caller, or the tool goes on
// seeing Ctrl as held.
void key(Tool &tool, QEvent::Type type)
{
    QKeyEvent event(type, Qt::Key_Control,
                    type == QEvent::KeyPress ? Qt::ControlModifier : Qt::NoModifier);
    FakeToolEnvironment env;
    if (type == QEvent::KeyPress)
        tool.keyPress(env, &event);
    else
        tool.keyRelease(env, &event);
}

// The pixels of the disc a stamp of `radius` copies, as offsets from its centre.
QVector<QPoint> disc(int radius)
{
    QVector<QPoint> offsets;
    // The radius acts as a diameter. For 20, h is 10 and offsets run from -10 to 9, so the disc
    // reaches one pixel further left and up than right and down. For 0 and 1, h is 0 and the list
    // is empty.
    const int h = radius / 2;
    for (int i = -h; i < h; ++i)
        for (int j = -h; j < h; ++j)
            if (i * i + j * j <= radius * radius / 4)
                offsets << QPoint(i, j);
    return offsets;
}

// Counts the disc pixels around `at` that do not equal the snapshot's disc around `from`.
int discMismatches(const QImage &result, const QPoint &at, const QImage &snapshot,
                   const QPoint &from, int radius)
{
    // Both discs must lie inside their images. With a radius below 2 there is nothing to compare
    // and the result is 0 whatever the images hold.
    int mismatches = 0;
    for (const QPoint &offset : disc(radius))
        mismatches += result.pixel(at + offset) != snapshot.pixel(from + offset);
    return mismatches;
}

// Global because a Qt message handler is a plain function and cannot carry state. Set it to 0
// before installing the handler.
int warnings = 0;
void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        ++warnings;
}

} // namespace

class TestStamp : public QObject
{
    Q_OBJECT

private:
    // A stamp with the panel's start values but a hard edge, so copies are exact.
    struct Stamp
    {
        // The driver keeps pointers to the tool and the image, so both are declared before it and
        // outlive it.
        explicit Stamp(const QImage &start) : image(start), drive(&tool, &image)
        {
            tool.setRadius(20);
            tool.setPrecise(true);
        }
        // Ctrl is let go again at the end, so that the next click stamps instead of picking
        // another source.
        void pickSource(const QPoint &point)
        {
            key(tool, QEvent::KeyPress);
            drive.click(point);
            key(tool, QEvent::KeyRelease);
        }
        QImage image;
        StampTool tool;
        ToolDriver drive;
    };

private slots:
    void alignedKeepsOffsetAcrossStrokes();
    void fixedCopiesSourceAtStepDistances();
    void strokeCopiesFromSnapshot();
    void edge_data();
    void edge();
    void pressureIsStampOpacity_data();
    void pressureIsStampOpacity();
    void sourceOutsideImageIsSkipped();
    void transparentSourceBecomesOpaque();
    void smallRadiusCopiesNothing_data();
    void smallRadiusCopiesNothing();
    void diffuseLeavesOutAboutHalf();
    void markerShowsSource();
    void ctrlShowsArrowCursor();
    void ctrlMovesStampNothing();
    void strokeBeforeAnySnapshotReadsNothing();
    void sourceKeptWhenCtrlLetGoFirst();
};

void TestStamp::alignedKeepsOffsetAcrossStrokes()
{
    const QImage start = patterned();
    Stamp stamp(start);
    stamp.pickSource(QPoint(50, 50));
    // Picking a source must not paint.
    QCOMPARE(stamp.image, start);

    stamp.drive.click(QPoint(150, 80));
    // The offset is now (150, 80) - (50, 50) = (100, 30).
    QCOMPARE(discMismatches(stamp.image, QPoint(150, 80), start, QPoint(50, 50), 20), 0);
    // Outside the disc nothing changed.
    QCOMPARE(stamp.image.pixel(150 + 11, 80), start.pixel(150 + 11, 80));

    // The next stroke keeps the offset (100, 30), wherever it starts.
    const QImage before = stamp.image;
    stamp.drive.click(QPoint(200, 200));
    // (200, 200) less the offset gives (100, 170). That source disc lies clear of the first stamp.
    QCOMPARE(discMismatches(stamp.image, QPoint(200, 200), before, QPoint(100, 170), 20), 0);
}

void TestStamp::fixedCopiesSourceAtStepDistances()
{
    const QImage start = patterned();
    Stamp stamp(start);
    stamp.tool.setFixed(true);
    stamp.tool.setStep(10);
    stamp.pickSource(QPoint(50, 50));

    // The click that picked the source went through the same driver, so its paints must not count
    // here.
    stamp.drive.resetCounts();
    stamp.drive.press(QPoint(150, 80));
    stamp.drive.move(QPoint(153, 80)); // closer than the step to the last stamp: skipped
    stamp.drive.move(QPoint(170, 80));
    stamp.drive.release(QPoint(170, 80));
    // Two stamps and the release's redraw.
    QCOMPARE(stamp.drive.paintedCount, 3);
    // The source stays at (50, 50) for the second stamp too. With the aligned offset of (100, 30)
    // it would have been (70, 50).
    QCOMPARE(discMismatches(stamp.image, QPoint(170, 80), start, QPoint(50, 50), 20), 0);
    // The second stamp covers columns 160 to 179, so column 159 still shows the first one: offset
    // 9 from its centre, read from 50 + 9.
    QCOMPARE(stamp.image.pixel(159, 80), start.pixel(59, 50)); // from the first stamp

    // Every stroke starts again from the same source.
    stamp.drive.click(QPoint(100, 200));
    QCOMPARE(discMismatches(stamp.image, QPoint(100, 200), start, QPoint(50, 50), 20), 0);
}

void TestStamp::strokeCopiesFromSnapshot()
{
    const QImage start = halves();
    Stamp stamp(start);
    stamp.pickSource(QPoint(145, 100));
    // Offset (10, 0): the second stamp reads where the first one painted black, but from the
    // picture as it was at the press.
    stamp.drive.stroke({QPoint(155, 100), QPoint(165, 100)});
    // Column 159 reads column 149, the last black one of the start picture.
    QCOMPARE(stamp.image.pixelColor(159, 100), QColor(Qt::black));
    // Column 168 reads column 158, which was white at the press but black after the first stamp.
    // Reading the live image would give black here.
    QCOMPARE(stamp.image.pixelColor(168, 100), QColor(Qt::white));
}

void TestStamp::edge_data()
{
    // The limits apply to the red channel: 0 is a full copy of the black source, 255 is untouched
    // white.
    QTest::addColumn<bool>("precise");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    // Black copied onto white, radius 20: the inner disc reaches 5 pixels from the centre.
    QTest::newRow("hard edge, centre") << true << 0 << 0 << 0;
    // Distance 9 is the last column of the disc on the right side.
    QTest::newRow("hard edge, rim") << true << 9 << 0 << 0;
    QTest::newRow("soft edge, centre") << false << 0 << 0 << 0;
    QTest::newRow("soft edge, inner disc") << false << 5 << 0 << 0;
    // At most 7.5 % of the copied colour beyond the inner disc.
    QTest::newRow("soft edge, ring") << false << 6 << 233 << 255;
    QTest::newRow("soft edge, rim") << false << 9 << 250 << 255;
}

void TestStamp::edge()
{
    QFETCH(bool, precise);
    QFETCH(int, distance);
    QFETCH(int, minimum);
    QFETCH(int, maximum);

    Stamp stamp(halves());
    // Replaces the hard edge that Stamp's constructor has set.
    stamp.tool.setPrecise(precise);
    // The source disc lies wholly in the black half and the target disc wholly in the white one,
    // so red alone tells how much was copied.
    stamp.pickSource(QPoint(50, 100));
    stamp.drive.click(QPoint(250, 100));
    const int red = qRed(stamp.image.pixel(250 + distance, 100));
    QVERIFY2(red >= minimum && red <= maximum, qPrintable(QString::number(red)));
}

void TestStamp::pressureIsStampOpacity_data()
{
    QTest::addColumn<int>("pressure");
    QTest::addColumn<int>("grey");

    QTest::newRow("pressure 10") << 10 << 0;
    // Half black over white gives 127.5; the check allows 2 either way for rounding.
    QTest::newRow("pressure 5") << 5 << 128;
}

void TestStamp::pressureIsStampOpacity()
{
    QFETCH(int, pressure);
    QFETCH(int, grey);

    Stamp stamp(halves());
    stamp.tool.setPressure(pressure);
    stamp.pickSource(QPoint(50, 100));
    stamp.drive.click(QPoint(250, 100));
    QVERIFY(qAbs(qRed(stamp.image.pixel(250, 100)) - grey) <= 2);
}

void TestStamp::sourceOutsideImageIsSkipped()
{
    const QImage start = halves();
    Stamp stamp(start);
    warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countWarnings);
    // The disc around column 3 starts at column -7, so its seven leftmost columns have no source
    // pixel.
    stamp.pickSource(QPoint(3, 100));
    stamp.drive.click(QPoint(250, 100));
    // Put back before the checks, because a failing QCOMPARE leaves the function at once and would
    // keep the counter installed for later tests.
    qInstallMessageHandler(previous);

    QCOMPARE(warnings, 0);
    // Source columns 0 to 12 exist and are copied; left of them the destination is kept.
    QCOMPARE(stamp.image.pixelColor(250 - 3, 100), QColor(Qt::black));
    QCOMPARE(stamp.image.pixelColor(250 - 4, 100), QColor(Qt::white));
    QCOMPARE(stamp.image.pixelColor(250 + 9, 100), QColor(Qt::black));
}

void TestStamp::transparentSourceBecomesOpaque()
{
    QImage start = halves();
    QPainter painter(&start);
    // With the default mode, painting a transparent colour would change nothing; Source replaces
    // the pixels, alpha included.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, 100, 250, Qt::transparent);
    painter.end();
    Stamp stamp(start);
    stamp.pickSource(QPoint(50, 100));
    stamp.drive.click(QPoint(250, 100));
    // The target was white, so opaque black shows that the transparent pixel was copied with its
    // alpha raised, not skipped.
    QCOMPARE(stamp.image.pixel(250, 100), qRgba(0, 0, 0, 255));
}

void TestStamp::smallRadiusCopiesNothing_data()
{
    QTest::addColumn<int>("radius");
    QTest::newRow("radius 0") << 0;
    QTest::newRow("radius 1") << 1;
}

void TestStamp::smallRadiusCopiesNothing()
{
    QFETCH(int, radius);

    const QImage start = halves();
    Stamp stamp(start);
    stamp.tool.setRadius(radius);
    // The cursor does not shrink to nothing along with the disc.
    QCOMPARE(stamp.tool.cursor().pixmap().size(), QSize(5, 5));
    stamp.pickSource(QPoint(50, 100));
    stamp.drive.click(QPoint(250, 100));
    QCOMPARE(stamp.image, start);
}

void TestStamp::diffuseLeavesOutAboutHalf()
{
    Stamp stamp(halves());
    stamp.tool.setRadius(40);
    stamp.tool.setDiffuse(true);
    stamp.pickSource(QPoint(50, 100));
    stamp.drive.click(QPoint(250, 100));
    // The square from (230, 80) just encloses the disc of radius 40. It was all white, and the
    // hard edge leaves no greys, so each black pixel is a copied one.
    const int copied = countPixels(stamp.image.copy(230, 80, 40, 40), Qt::black);
    const int all = disc(40).size();
    QVERIFY2(copied > all * 3 / 10 && copied < all * 7 / 10,
             qPrintable(QStringLiteral("%1 of %2").arg(copied).arg(all)));
}

void TestStamp::markerShowsSource()
{
    Stamp stamp(patterned());
    stamp.pickSource(QPoint(50, 50));
    stamp.drive.press(QPoint(150, 80));
    stamp.drive.move(QPoint(250, 200));
    stamp.drive.move(QPoint(160, 90));
    QCOMPARE(stamp.drive.overlayMode, QPainter::CompositionMode_SourceOver);
    // A circle of radius 5 around the source of the last stamp, and nothing left of the others.
    QCOMPARE(changedRect(stamp.drive.overlay, Qt::transparent),
             QRect(QPoint(55, 55), QPoint(65, 65)));
    stamp.drive.release(QPoint(160, 90));
}

void TestStamp::ctrlShowsArrowCursor()
{
    StampTool tool;
    tool.setRadius(20);
    tool.setScale(2.0f);
    // Radius 20 at scale 2 gives a cursor 40 pixels wide.
    QCOMPARE(tool.cursor().pixmap().size(), QSize(40, 40));
    QImage image = halves();
    ToolDriver drive(&tool, &image);
    key(tool, QEvent::KeyPress);
    QCOMPARE(drive.cursor.shape(), Qt::ArrowCursor);
    key(tool, QEvent::KeyRelease);
    QCOMPARE(drive.cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(drive.cursor.pixmap().size(), QSize(40, 40));
}

void TestStamp::ctrlMovesStampNothing()
{
    const QImage start = patterned();
    Stamp stamp(start);
    // An ordinary stroke first, so that an offset of (10, 10) and a snapshot exist.
    stamp.pickSource(QPoint(40, 40));
    stamp.drive.click(QPoint(50, 50));
    const QImage before = stamp.image;

    key(stamp.tool, QEvent::KeyPress);
    // With the offset of (10, 10) in force, even one stamp would change the patterned image.
    stamp.drive.stroke({QPoint(100, 100), QPoint(110, 110), QPoint(120, 120)});
    key(stamp.tool, QEvent::KeyRelease);
    QCOMPARE(stamp.image, before);
}

void TestStamp::strokeBeforeAnySnapshotReadsNothing()
{
    const QImage start = patterned();
    Stamp stamp(start);
    warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countWarnings);
    // No ordinary press has come before, so there is no snapshot. Reading pixels from an empty
    // QImage would make Qt warn, which the counter catches.
    key(stamp.tool, QEvent::KeyPress);
    stamp.drive.press(QPoint(50, 50));
    // Ctrl is let go while the button is still down: the moves still belong to the Ctrl+click.
    key(stamp.tool, QEvent::KeyRelease);
    // Cleared after the press, so that only the two moves are counted.
    stamp.drive.resetCounts();
    stamp.drive.move(QPoint(60, 60));
    stamp.drive.move(QPoint(70, 70));
    QCOMPARE(stamp.drive.paintedCount, 0);
    stamp.drive.release(QPoint(70, 70));
    qInstallMessageHandler(previous);

    QCOMPARE(warnings, 0);
    QCOMPARE(stamp.image, start);
}

void TestStamp::sourceKeptWhenCtrlLetGoFirst()
{
    const QImage start = patterned();
    Stamp stamp(start);
    key(stamp.tool, QEvent::KeyPress);
    stamp.drive.press(QPoint(50, 50));
    key(stamp.tool, QEvent::KeyRelease);
    stamp.drive.release(QPoint(50, 50));

    // The source must be the point of the Ctrl press, although Ctrl was already up when the button
    // was released.
    stamp.drive.click(QPoint(150, 80));
    QCOMPARE(discMismatches(stamp.image, QPoint(150, 80), start, QPoint(50, 50), 20), 0);
}

QTEST_MAIN(TestStamp)
#include "tst_stamp.moc"
