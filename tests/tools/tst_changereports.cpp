// The painting tools report where each change lies, and the canvas redraws and records only
// there: a report that misses a changed pixel would leave it unshown and break undo.

#include "ToolDriver.h"

#include "BlurTool.h"
#include "LineTool.h"
#include "PaintBrushAdvTool.h"
#include "PaintBrushTool.h"
#include "PointerTool.h"
#include "SprayCanTool.h"
#include "StampTool.h"
#include "TextTool.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The result is opaque and, at the 200 x 150 used here, neighbouring pixels always differ: red
// grows by 255/200 per column and green by 255/150 per row, each more than one level. So a tool
// that copies or mixes nearby pixels leaves a visible difference, which a flat image would hide.
QImage gradient(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 90));
    return image;
}

// Both images must have the same size, as `before` is read at the coordinates of `after`. The
// region is built from single pixels, so it is exact and not a bounding box.
QRegion changedPixels(const QImage &before, const QImage &after)
{
    QRegion region;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                region += QRect(x, y, 1, 1);
    return region;
}

// Checks every report of `tool` on `image` against what really changed, as a canvas would read
// it while handling the signal.
class ReportChecker
{
public:
    // Follows the reports that `env` receives.
    ReportChecker(Tool *tool, QImage *image, FakeToolEnvironment &env)
        : tool(tool), image(image), before(image->copy())
    {
        // Both handlers capture `this`, so the checker has to stay alive and in place while
        // reports can arrive.
        env.onPainted = [this](const QRegion &reported) {
            // Only missed pixels count: a report larger than the change leaves nothing after the
            // subtraction and passes.
            const QRegion missed = changedPixels(before, *this->image) - reported;
            if (!missed.isEmpty() && faults.size() < 3)
                faults << QString("painted outside the report near %1,%2")
                              .arg(missed.boundingRect().x())
                              .arg(missed.boundingRect().y());
            ++reports;
            // The next report is compared with this state, so each one must cover just what was
            // painted since the report before it.
            before = this->image->copy();
            // A null image has size 0 x 0 and fails the size comparison in the overlay handler, so
            // the first overlay after painting need not cover the one shown before it.
            previousOverlay = QImage();
        };
        env.onOverlaid = [this](const QImage &overlay, const QRegion *reported) {
            // A null region comes from overlaidEverywhere(): there is no extent to check, so it is
            // only counted.
            if (!reported) {
                ++unknown;
            } else {
                // A moved overlay must be drawn at its new place and erased at its old one, so the
                // report has to cover both. If a shape goes from x = 10..20 to x = 40..50, a
                // report of 40..50 alone is a fault at x = 10.
                QRegion shown = nonTransparent(overlay);
                if (previousOverlay.size() == overlay.size())
                    shown += nonTransparent(previousOverlay);
                const QRegion missed = shown - *reported;
                if (!missed.isEmpty() && faults.size() < 3)
                    faults << QString("overlay outside the report near %1,%2")
                                  .arg(missed.boundingRect().x())
                                  .arg(missed.boundingRect().y());
            }
            ++reports;
            // copy() takes pixels of its own, so later drawing by the tool cannot alter what the
            // next overlay is compared with.
            previousOverlay = overlay.copy();
        };
    }

    Tool *tool;
    QImage *image;
    QImage before;
    QImage previousOverlay;
    // Collected here and checked after the scenario, because a QVERIFY inside a handler would
    // return only from that handler. At most three are kept, as one wrong extent tends to fail on
    // many reports.
    QStringList faults;
    int reports = 0;
    int unknown = 0;
};

using Scenario = std::function<void(ToolDriver &)>;

// A zigzag that runs over the image's edges too.
const QVector<QPoint> zigzag{{30, 30},   {60, 40}, {45, 90},  {140, 20}, {195, 140},
                             {210, 160}, {-5, 70}, {100, 75}, {101, 76}, {100, 75}};

} // namespace

Q_DECLARE_METATYPE(std::shared_ptr<Tool>)
Q_DECLARE_METATYPE(Scenario)

class TestChangeReports : public QObject
{
    Q_OBJECT
private slots:
    void reportsCoverEveryChange_data();
    void reportsCoverEveryChange();
};

void TestChangeReports::reportsCoverEveryChange_data()
{
    // The rows are all built before the first one runs, so the shared pointer in the table is what
    // keeps each tool alive until its turn.
    QTest::addColumn<std::shared_ptr<Tool>>("tool");
    QTest::addColumn<Scenario>("scenario");
    // Signals that may come without a report (the canvas then redraws everything).
    QTest::addColumn<int>("allowedUnknown");

    const Scenario stroke = [](ToolDriver &drive) { drive.stroke(zigzag); };
    auto brush = [](int width, Qt::PenCapStyle cap, bool antialias) {
        // The tool is set up through its own type, then returned as a pointer to Tool, because
        // QTestData accepts only the exact type of the column.
        auto tool = std::make_shared<PaintBrushTool>();
        tool->setWidth(width);
        tool->setCapStyle(cap);
        tool->setAntialias(antialias);
        // Half transparent, so that going over the same place again, as the end of the zigzag
        // does, can still change pixels.
        tool->setPrimaryColor(QColor(200, 0, 0, 128));
        return std::shared_ptr<Tool>(tool);
    };
    QTest::newRow("brush, one pixel") << brush(1, Qt::RoundCap, false) << stroke << 0;
    QTest::newRow("brush, wide, anti-aliased") << brush(15, Qt::RoundCap, true) << stroke << 0;
    QTest::newRow("brush, square") << brush(12, Qt::SquareCap, false) << stroke << 0;
    QTest::newRow("brush, flat cap") << brush(7, Qt::FlatCap, true) << stroke << 0;

    auto advanced = std::make_shared<PaintBrushAdvTool>();
    {
        QPixmap stamp(32, 32);
        stamp.fill(Qt::transparent);
        QPainter painter(&stamp);
        painter.setBrush(Qt::black);
        painter.drawEllipse(2, 2, 28, 28);
        advanced->setBrushPixmap(stamp);
        advanced->setWidth(32);
        advanced->setStep(3);
    }
    QTest::newRow("advanced brush") << std::shared_ptr<Tool>(advanced) << stroke << 0;

    auto spray = std::make_shared<SprayCanTool>();
    spray->setSize(40);
    QTest::newRow("spray can, moves and ticks")
        << std::shared_ptr<Tool>(spray) << Scenario([](ToolDriver &drive) {
               // A few of the timer's ticks where the can is pressed, and a few where it moved.
               const int &paints = drive.paintedCount;
               drive.press({100, 70});
               const int paintsAtPress = paints;
               // QTRY runs the event loop while it waits, which lets the timer fire. With one
               // paint at the press, it waits for a count of four; on a timeout it returns from
               // this lambda and the row fails.
               QTRY_VERIFY_WITH_TIMEOUT(paints >= paintsAtPress + 3, 30000);
               drive.move({190, 140});
               const int paintsAtMove = paints;
               QTRY_VERIFY_WITH_TIMEOUT(paints >= paintsAtMove + 3, 30000);
               drive.release({190, 140});
           })
        << 0;

    auto line = [](int width, int style, int arrows, bool antialias) {
        auto tool = std::make_shared<LineTool>();
        tool->setWidth(width);
        tool->setStyle(style);
        tool->setArrowStyle(arrows);
        tool->setAntialias(antialias);
        return std::shared_ptr<Tool>(tool);
    };
    QTest::newRow("line") << line(1, 1, 0, false) << stroke << 0;
    QTest::newRow("line, wide with two arrows") << line(9, 0, 2, true) << stroke << 0;
    QTest::newRow("line, dashed with an arrow") << line(4, 2, 1, false) << stroke << 0;

    auto stamp = std::make_shared<StampTool>();
    stamp->setRadius(24);
    QTest::newRow("stamp") << std::shared_ptr<Tool>(stamp) << stroke << 0;
    auto blur = std::make_shared<BlurTool>();
    blur->setRadius(20);
    QTest::newRow("blur") << std::shared_ptr<Tool>(blur) << stroke << 0;

    auto text = std::make_shared<TextTool>();
    // The lambda captures the TextTool itself, since setText() is not reached through the driver's
    // Tool pointer.
    QTest::newRow("text placed, dragged, edited away and painted")
        << std::shared_ptr<Tool>(text) << Scenario([text](ToolDriver &drive) {
               QFont font;
               font.setPointSize(20);
               font.setItalic(true);
               text->setText(drive.env, QStringLiteral("Some words, and an unbreakablylongword"),
                             font);
               drive.stroke({{5, 5}, {50, 60}, {150, 100}});
               // With the text gone the overlay may be empty, yet the report must still cover
               // where the words were last shown.
               text->setText(drive.env, QString(), font);
               text->setText(drive.env, QStringLiteral("Again"), font);
               drive.stroke({{2, 2}, {120, 130}});
               drive.commit();
           })
        << 0;

    auto paster = std::make_shared<PointerTool>();
    QTest::newRow("pasted image dragged and dropped")
        << std::shared_ptr<Tool>(paster)
        << Scenario([paster](ToolDriver &drive) {
               QImage pasted(30, 20, QImage::Format_ARGB32_Premultiplied);
               pasted.fill(QColor(0, 0, 255, 200));
               paster->setPastedImage(drive.env, pasted);
               drive.stroke({{10, 10}, {60, 40}, {120, 90}});
               // The press is five pixels up and left of the previous release at 120,90, so it
               // grabs the image at its new place.
               drive.stroke({{115, 85}, {150, 120}}); // a second drag from where it lies
               drive.click({5, 5}); // outside: the image is painted where it floats
           })
        // Showing the pasted image itself is a redraw of everything.
        << 1;
}

void TestChangeReports::reportsCoverEveryChange()
{
    QFETCH(std::shared_ptr<Tool>, tool);
    QFETCH(Scenario, scenario);
    QFETCH(int, allowedUnknown);
    QImage image = gradient(QSize(200, 150));
    ToolDriver drive(tool.get(), &image);
    // Made before the scenario runs, since it copies the untouched image and hooks into the
    // driver's environment.
    ReportChecker checker(tool.get(), &image, drive.env);
    scenario(drive);
    QVERIFY2(checker.faults.isEmpty(), qPrintable(checker.faults.join("; ")));
    // A tool that reported nothing would also have no faults, so at least one report is required.
    QVERIFY(checker.reports > 0);
    // An exact match: fewer unbounded overlays than the row states fail as well as more.
    QCOMPARE(checker.unknown, allowedUnknown);
}

QTEST_MAIN(TestChangeReports)
#include "tst_changereports.moc"
