/*
 * Drives one brush over real canvases with simulated mouse strokes and checks the resulting image,
 * history, change signals and cursor. The brush is a member shared by all tests, so init() resets
 * its colours, width and cap before every test and data row. Each test then builds its own
 * Document, which shows a canvas and makes the brush its current tool.
 */
#include "PaintBrushTool.h"
#include "PaintWidget.h"
#include "ToolDriver.h"

#include <QMouseEvent>
#include <QtTest>

#include "CanvasMouse.h"

// Lets a QVariant hold Qt::MouseButton, which the button column of the data table needs.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

const QColor primary = Qt::black;
const QColor secondary = Qt::red;

} // namespace

class TestPaintBrushCanvas : public QObject
{
    Q_OBJECT

private:
    // A shown 120 x 90 white document with the brush as its tool.
    struct Document
    {
        explicit Document(PaintBrushTool *brush) : canvas(QSize(120, 90))
        {
            canvas.resize(300, 240);
            canvas.show();
            canvas.setTool(brush);
        }
        // Declared before the spy, since members are initialised in declaration order and the spy
        // needs a finished canvas to attach to.
        PaintWidget canvas;
        // It already listens while the constructor body runs, so the expected counts cover showing
        // the canvas and setting the tool as well: a middle-button stroke must still total 0.
        QSignalSpy contentChanged{&canvas, &PaintWidget::contentChanged};
    };

    PaintBrushTool brush;

private slots:
    void init();
    void strokeIsOneHistoryStep_data();
    void strokeIsOneHistoryStep();
    void clickRecordsNothing();
    void brushPaintsOnCanvasThatWasPressed();
    void cursorFollowsZoom_data();
    void cursorFollowsZoom();
};

void TestPaintBrushCanvas::init()
{
    brush.setPrimaryColor(primary);
    brush.setSecondaryColor(secondary);
    brush.setWidth(3);
    brush.setCapStyle(Qt::RoundCap);
}

void TestPaintBrushCanvas::strokeIsOneHistoryStep_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("paints");

    QTest::newRow("left") << Qt::LeftButton << primary << true;
    QTest::newRow("right") << Qt::RightButton << secondary << true;
    QTest::newRow("middle: moves reach no tool") << Qt::MiddleButton << primary << false;
}

void TestPaintBrushCanvas::strokeIsOneHistoryStep()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QColor, colour);
    QFETCH(bool, paints);

    for (Qt::PenCapStyle cap : {Qt::RoundCap, Qt::SquareCap}) {
        brush.setCapStyle(cap);
        // A new document for each cap, so the history and signal counts start over.
        Document doc(&brush);
        const QImage before = doc.canvas.image();
        canvasStroke(&doc.canvas, {{20, 20}, {40, 20}, {60, 40}, {80, 40}}, button);

        const QImage after = doc.canvas.image();
        // (30, 20) lies halfway along the first segment, 10 pixels from either end, so the shape
        // of the cap cannot affect it at width 3.
        QCOMPARE(after.pixelColor(30, 20), paints ? colour : QColor(Qt::white));
        // A new canvas has one history entry, its starting image at position 0; a stroke adds a
        // second and moves to position 1.
        QCOMPARE(doc.canvas.historySize(), paints ? 2 : 1);
        QCOMPARE(doc.canvas.historyPosition(), paints ? 1 : 0);
        // Each painted segment shows at once; the release adds the step.
        QCOMPARE(doc.contentChanged.count(), paints ? 3 + 1 : 0);
        if (!paints)
            continue;

        // Whole images are compared, so undo must remove all three segments at once and redo must
        // bring back exactly the same pixels.
        doc.canvas.undo();
        QCOMPARE(doc.canvas.image(), before);
        doc.canvas.redo();
        QCOMPARE(doc.canvas.image(), after);
    }
}

void TestPaintBrushCanvas::clickRecordsNothing()
{
    for (Qt::PenCapStyle cap : {Qt::RoundCap, Qt::SquareCap}) {
        brush.setCapStyle(cap);
        brush.setWidth(9);
        Document doc(&brush);
        const QImage before = doc.canvas.image();
        // A single point means a press and release with no move between them. Even at width 9 this
        // leaves no dab, no history entry and no signal, for either button.
        canvasStroke(&doc.canvas, {{50, 50}}, Qt::LeftButton);
        canvasStroke(&doc.canvas, {{50, 50}}, Qt::RightButton);

        QCOMPARE(doc.canvas.historySize(), 1);
        QVERIFY(!doc.canvas.canUndo());
        QCOMPARE(doc.contentChanged.count(), 0);
        QCOMPARE(doc.canvas.image(), before);
    }
}

void TestPaintBrushCanvas::brushPaintsOnCanvasThatWasPressed()
{
    // The one brush is current on both documents; every press re-targets it.
    Document first(&brush);
    Document second(&brush);
    // The strokes alternate, so the third must reach the second canvas although the first one was
    // pressed last. With the starting entry that makes two history entries for the first canvas
    // and three for the second.
    canvasStroke(&second.canvas, {{10, 10}, {50, 10}}, Qt::LeftButton);
    canvasStroke(&first.canvas, {{10, 60}, {50, 60}}, Qt::LeftButton);
    canvasStroke(&second.canvas, {{10, 30}, {50, 30}}, Qt::LeftButton);

    QCOMPARE(first.canvas.historySize(), 2);
    QCOMPARE(second.canvas.historySize(), 3);
    const QRect firstChanged = changedRect(first.canvas.image(), Qt::white);
    const QRect secondChanged = changedRect(second.canvas.image(), Qt::white);
    // The first canvas may change only within rows 56 to 64 and the second only within rows 6 to
    // 34. A stroke sent to the wrong canvas would stretch its changed rectangle past these limits.
    QVERIFY(firstChanged.top() > 55 && firstChanged.bottom() < 65);
    QVERIFY(secondChanged.top() > 5 && secondChanged.bottom() < 35);
}

void TestPaintBrushCanvas::cursorFollowsZoom_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<int>("size");

    QTest::newRow("width 10 at 200%") << 10 << "200%" << 20;
    QTest::newRow("width 10 at 100%") << 10 << "100%" << 10;
    // The cursor size is width times zoom with a floor of 5: 10 * 0.25 is 2.5, so 5 is used.
    QTest::newRow("width 10 at 25% is raised to 5") << 10 << "25%" << 5;
    QTest::newRow("width 30 at 50%") << 30 << "50%" << 15;
    QTest::newRow("width 4 at 800%") << 4 << "800%" << 32;
}

void TestPaintBrushCanvas::cursorFollowsZoom()
{
    QFETCH(int, width);
    QFETCH(QString, zoom);
    QFETCH(int, size);

    brush.setWidth(width);
    Document doc(&brush);
    doc.canvas.setZoom(zoom);
    QCOMPARE(doc.canvas.cursor().pixmap().size(), QSize(size, size));

    // A width chosen after the zoom is shown at that zoom too.
    brush.setWidth(width * 2);
    // In the 800% row this is 8 * 8 = 64; in the 25% row it is 20 * 0.25 = 5, which just reaches
    // the floor.
    QCOMPARE(doc.canvas.cursor().pixmap().width(), qMax(5, int(width * 2 * doc.canvas.scale())));
}

QTEST_MAIN(TestPaintBrushCanvas)
#include "tst_paintbrushcanvas.moc"
