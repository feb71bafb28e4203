// Tool's report helpers: what the canvas reads with takeChangedRegion() while it handles the
// signal that each of them emits.

#include "Tool.h"

#include <QtTest>

namespace {

// Makes the protected helpers reachable, and starts on an image with nothing reported.
class ReportingTool : public Tool
{
public:
    ReportingTool() : image(50, 40, QImage::Format_ARGB32_Premultiplied)
    {
        setPaintDevice(&image);
        QRegion region;
        takeChangedRegion(&region); // a new paint device makes the first report unknown
    }

    QImage image;

    using Tool::reportOverlaid;
    using Tool::reportOverlaidEverywhere;
    using Tool::reportPainted;
};

} // namespace

class TestToolReports : public QObject
{
    Q_OBJECT
private slots:
    void reportGoesWithItsSignal();
    void rectangleInAnyCornerOrder();
    void reportsNotTakenAddUp();
    void unboundedOverlayMakesAllUnknown();
};

void TestToolReports::reportGoesWithItsSignal()
{
    ReportingTool tool;
    bool known = false;
    QRegion taken;
    QPaintDevice *device = nullptr;
    const auto take = [&] { known = tool.takeChangedRegion(&taken); };
    connect(&tool, &Tool::painted, this, [&](QPaintDevice *painted) {
        device = painted;
        take();
    });
    tool.reportPainted(QRect(3, 4, 5, 6));
    QCOMPARE(device, &tool.image);
    QVERIFY(known);
    QCOMPARE(taken, QRegion(3, 4, 5, 6));

    // Nothing painted, as when a redraw only takes an overlay off: known, and empty.
    tool.reportPainted(QRect());
    QVERIFY(known);
    QVERIFY(taken.isEmpty());

    QImage shown;
    connect(&tool, &Tool::overlaid, this,
            [&](QPaintDevice *, QImage overlay, QPainter::CompositionMode) {
                shown = overlay;
                take();
            });
    const QImage overlay(tool.image.size(), QImage::Format_ARGB32_Premultiplied);
    tool.reportOverlaid(overlay, QPainter::CompositionMode_SourceOver, QRegion(1, 1, 2, 2));
    QCOMPARE(shown.size(), overlay.size());
    QVERIFY(known);
    QCOMPARE(taken, QRegion(1, 1, 2, 2));
}

void TestToolReports::rectangleInAnyCornerOrder()
{
    // A QRegion made from a rectangle with swapped corners is empty; the report must not be.
    ReportingTool tool;
    QRegion region;
    tool.reportPainted(QRect(QPoint(20, 30), QPoint(10, 5)));
    QVERIFY(tool.takeChangedRegion(&region));
    QCOMPARE(region, QRegion(QRect(QPoint(10, 5), QPoint(20, 30))));
}

void TestToolReports::reportsNotTakenAddUp()
{
    // No canvas took the first report: the next one must still cover both changes.
    ReportingTool tool;
    QRegion region;
    tool.reportPainted(QRect(0, 0, 4, 4));
    tool.reportOverlaid(QImage(), QPainter::CompositionMode_SourceOver, QRegion(30, 30, 4, 4));
    QVERIFY(tool.takeChangedRegion(&region));
    QCOMPARE(region, QRegion(0, 0, 4, 4) + QRegion(30, 30, 4, 4));
    // Taken: nothing is known until the next report.
    QVERIFY(!tool.takeChangedRegion(&region));
}

void TestToolReports::unboundedOverlayMakesAllUnknown()
{
    ReportingTool tool;
    QRegion region;
    tool.reportPainted(QRect(0, 0, 4, 4));
    tool.reportOverlaidEverywhere(QImage(10, 10, QImage::Format_ARGB32_Premultiplied),
                                  QPainter::CompositionMode_SourceOver);
    // A later bounded report does not make the untaken unbounded one bounded.
    tool.reportPainted(QRect(5, 5, 2, 2));
    QVERIFY(!tool.takeChangedRegion(&region));
    tool.reportPainted(QRect(5, 5, 2, 2));
    QVERIFY(tool.takeChangedRegion(&region));
    QCOMPARE(region, QRegion(5, 5, 2, 2));
}

QTEST_MAIN(TestToolReports)
#include "tst_toolreports.moc"
