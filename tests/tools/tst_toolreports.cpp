// Tool's report helpers: what the environment is told for each change.

#include "OverlayBuffer.h"
#include "Tool.h"
#include "ToolDriver.h"

#include <QtTest>

namespace {

// Makes the protected helpers reachable.
class ReportingTool : public Tool
{
public:
    using Tool::reportOverlaid;
    using Tool::reportPainted;
};

} // namespace

class TestToolReports : public QObject
{
    Q_OBJECT
private slots:
    void reportReachesTheEnvironment();
    void rectangleInAnyCornerOrder();
};

void TestToolReports::reportReachesTheEnvironment()
{
    ReportingTool tool;
    QImage image(50, 40, QImage::Format_ARGB32_Premultiplied);
    FakeToolEnvironment env(&image);
    tool.reportPainted(env, QRect(3, 4, 5, 6));
    QCOMPARE(env.paintedCount, 1);
    QCOMPARE(env.paintedRegion, QRegion(3, 4, 5, 6));

    // Nothing painted, as when a redraw only takes an overlay off: reported, and empty.
    env.paintedRegion = QRegion();
    tool.reportPainted(env, QRect());
    QCOMPARE(env.paintedCount, 2);
    QVERIFY(env.paintedRegion.isEmpty());

    OverlayBuffer overlay;
    QPainter painter;
    overlay.begin(image.size(), painter);
    painter.end();
    overlay.setCovered(QRegion(1, 1, 2, 2));
    tool.reportOverlaid(env, overlay, QPainter::CompositionMode_SourceOver);
    QCOMPARE(env.overlay.size(), image.size());
    QVERIFY(env.overlayKnown);
    QCOMPARE(env.overlaidRegion, QRegion(1, 1, 2, 2));
}

void TestToolReports::rectangleInAnyCornerOrder()
{
    // A QRegion made from a rectangle with swapped corners is empty; the report must not be.
    ReportingTool tool;
    QImage image(50, 40, QImage::Format_ARGB32_Premultiplied);
    FakeToolEnvironment env(&image);
    tool.reportPainted(env, QRect(QPoint(20, 30), QPoint(10, 5)));
    QCOMPARE(env.paintedRegion, QRegion(QRect(QPoint(10, 5), QPoint(20, 30))));
}

QTEST_MAIN(TestToolReports)
#include "tst_toolreports.moc"
