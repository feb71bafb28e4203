// The tools that act on the one pixel clicked show a crosshair over the canvas.

#include "ColourPickerTool.h"
#include "MagicWandTool.h"
#include "PaintBucketTool.h"

#include <QtTest>

#include <memory>

// Runs one check over three tools; each row names a tool by a short tag and the test builds it.
class TestToolCursors : public QObject
{
    Q_OBJECT
private slots:
    void pixelToolsShowACrosshair_data();
    void pixelToolsShowACrosshair();
};

void TestToolCursors::pixelToolsShowACrosshair_data()
{
    QTest::addColumn<QString>("tool");
    QTest::newRow("colour picker") << "picker";
    QTest::newRow("bucket") << "bucket";
    QTest::newRow("magic wand") << "wand";
}

// The cursor is read right after construction, so it must not depend on an image or a mouse event.
// A tag other than "picker" or "bucket" gives the magic wand, so a new row needs its own branch.
void TestToolCursors::pixelToolsShowACrosshair()
{
    QFETCH(QString, tool);
    std::unique_ptr<Tool> made;
    if (tool == "picker")
        made = std::make_unique<ColourPickerTool>();
    else if (tool == "bucket")
        made = std::make_unique<PaintBucketTool>();
    else
        made = std::make_unique<MagicWandTool>();
    QCOMPARE(made->cursor().shape(), Qt::CrossCursor);
}

QTEST_MAIN(TestToolCursors)
#include "tst_toolcursors.moc"
