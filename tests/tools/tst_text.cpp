/*
 * Runs the text tool through ToolDriver on a small white image and checks the box it lays out, the
 * preview it overlays and the pixels it finally paints. A test builds a Placed, whose constructor
 * sets the text, then sends presses, moves and releases or a commit, and reads back the tool's
 * rectangle, the driver's counters and the image. Text stays a preview over an untouched image
 * until a left press outside the box or a commit paints it. Expected sizes come from the same font
 * metrics and wrapping flag in the helpers, not from fixed pixel numbers.
 */
#include "TextTool.h"
#include "ToolDriver.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The size is in pixels, not points, so it does not vary with the screen's resolution.
QFont testFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    return font;
}

// Wraps inside a null rectangle, so for several words the result would be the width of the widest
// one, not of the whole string.
int wordWidth(const QString &word)
{
    return QFontMetrics(testFont()).boundingRect(QRect(), Qt::TextWordWrap, word).width();
}

// Number of text lines a box of this height holds.
int lineCount(const QRect &box)
{
    // The first line takes height() and each further one adds lineSpacing(). With a height of 16
    // and a spacing of 18, a box of 52 gives (52 - 16) / 18 + 1 = 3 lines.
    const QFontMetrics metrics(testFont());
    return (box.height() - metrics.height()) / metrics.lineSpacing() + 1;
}

QImage white(const QSize &size = QSize(200, 150))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without the fill no comparison with another white
    // image would hold.
    image.fill(Qt::white);
    return image;
}

} // namespace

// The text tool on an image, without a window: placing, wrapping, dragging, editing, painting.
class TestText : public QObject
{
    Q_OBJECT

private:
    // The driver is given the addresses of the image and the tool, so it is declared last: both
    // exist before it is built and outlive it. The text is set only in the constructor body, when
    // all three are ready.
    struct Placed
    {
        explicit Placed(const QString &text) : drive(&tool, &image)
        {
            tool.setText(drive.env, text, testFont());
        }
        QImage image = white();
        TextTool tool;
        ToolDriver drive;
    };

private slots:
    void firstLayout_data();
    void firstLayout();
    void editKeepsCornerAndWrapsAtOldWidth();
    void previewIsGreyBoxInDifferenceMode();
    void dragMovesCornerToPointer();
    void clickEditsButMoveDoesNot_data();
    void clickEditsButMoveDoesNot();
    void rightButtonMovesButNeverDrops();
    void pressOutsidePaintsBlackText();
    void commitPaintsOnceOnToolChange();
    void emptyTextPlacesNothing();
    void emptyEditRemovesPlacedText();
};

void TestText::firstLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lines");

    QTest::newRow("one word") << "Hello" << wordWidth("Hello") << 1;
    // The null rectangle has no width: every word gets a line of its own.
    QTest::newRow("three words") << "one three two" << wordWidth("three") << 3;
    // The box is as wide as its widest line, so this row relies on "ab" being no narrower than
    // "cd" in the test font.
    QTest::newRow("line break") << "ab\ncd" << wordWidth("ab") << 2;
}

void TestText::firstLayout()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, lines);

    Placed placed(text);
    QVERIFY(placed.tool.isPlaced());
    const QRect box = placed.tool.textRect();
    QCOMPARE(box.topLeft(), QPoint(0, 0));
    QCOMPARE(box.width(), width);
    QCOMPARE(lineCount(box), lines);
}

void TestText::editKeepsCornerAndWrapsAtOldWidth()
{
    Placed placed(QStringLiteral("alpha beta gamma"));
    const int oldWidth = placed.tool.textRect().width();
    // The stroke starts inside the box, which therefore moves, and the corner ends at the last
    // point whatever the spot it was grabbed at.
    placed.drive.stroke({QPoint(2, 2), QPoint(30, 20)});
    QCOMPARE(placed.tool.textRect().topLeft(), QPoint(30, 20));

    // Short words now share lines, as many as fit in the old width.
    placed.tool.setText(placed.drive.env, QStringLiteral("a b c d e f"), testFont());
    const QRect box = placed.tool.textRect();
    QCOMPARE(box.topLeft(), QPoint(30, 20));
    QVERIFY(box.width() <= oldWidth);
    // Six one-letter words would fill six lines if each were wrapped alone, as in a first layout.
    // Fewer lines, and a box wider than one "a", show that the old width was used for wrapping.
    QVERIFY(lineCount(box) < 6);
    QVERIFY(box.width() > wordWidth("a"));
}

void TestText::previewIsGreyBoxInDifferenceMode()
{
    Placed placed(QStringLiteral("Hi"));
    QCOMPARE(placed.drive.overlaidCount, 1);
    // In difference mode black leaves the pixels below as they are while grey changes them, so the
    // box stands out from the document.
    QCOMPARE(placed.drive.overlayMode, QPainter::CompositionMode_Difference);
    const QImage &overlay = placed.drive.overlay;
    QCOMPARE(overlay.size(), placed.image.size());
    const QRect box = placed.tool.textRect();
    // The dashed outline reaches one pixel past the filled box on the right and bottom.
    QCOMPARE(changedRect(overlay, Qt::transparent), box.adjusted(0, 0, 1, 1));
    QVERIFY(countPixels(overlay.copy(box), Qt::black) > 0);
    // The copy is cut to the box, so the outline's extra pixel on the right and bottom is not
    // counted. Grey must fill more than half of the area, with the text taking the rest.
    QVERIFY(countPixels(overlay.copy(box), Qt::gray) > box.width() * box.height() / 2);
    // Only a preview: the document is untouched.
    QCOMPARE(placed.image, white());
}

void TestText::dragMovesCornerToPointer()
{
    Placed placed(QStringLiteral("Hello"));
    const QRect box = placed.tool.textRect();
    placed.drive.press(box.center());
    placed.drive.move(QPoint(150, 100));
    // The second move makes the box leave (150, 100) again, so a preview that kept old positions
    // would show a larger changed rectangle below.
    placed.drive.move(QPoint(40, 30));
    placed.drive.release(QPoint(40, 30));

    QCOMPARE(placed.tool.textRect(), QRect(QPoint(40, 30), box.size()));
    // Earlier positions of the box are gone from the preview.
    QCOMPARE(changedRect(placed.drive.overlay, Qt::transparent),
             placed.tool.textRect().adjusted(0, 0, 1, 1));
    QCOMPARE(placed.drive.env.editCount, 0);
    QVERIFY(!placed.drive.strokeChanged);
    QCOMPARE(placed.image, white());
}

void TestText::clickEditsButMoveDoesNot_data()
{
    QTest::addColumn<QPoint>("moveBy");
    QTest::addColumn<int>("edits");

    QTest::newRow("click") << QPoint(0, 0) << 1;
    // A single pixel already makes the press a drag: there is no tolerance for a small slip of the
    // pointer.
    QTest::newRow("one pixel move") << QPoint(1, 0) << 0;
}

void TestText::clickEditsButMoveDoesNot()
{
    QFETCH(QPoint, moveBy);
    QFETCH(int, edits);

    Placed placed(QStringLiteral("Hello world"));
    const QPoint inside(3, 3);
    placed.drive.press(inside);
    // For the click row no move is sent at all, so the tool sees just a press and a release.
    if (!moveBy.isNull())
        placed.drive.move(inside + moveBy);
    placed.drive.release(inside + moveBy);

    QCOMPARE(placed.drive.env.editCount, edits);
    if (edits) {
        QCOMPARE(placed.drive.env.editedText, QStringLiteral("Hello world"));
        QCOMPARE(placed.drive.env.editedFont, testFont());
    }
    QVERIFY(placed.tool.isPlaced());
}

void TestText::rightButtonMovesButNeverDrops()
{
    Placed placed(QStringLiteral("Hello"));
    // The point lies far outside the box. A left press there would paint the text, but with the
    // right button it stays placed.
    placed.drive.click(QPoint(150, 100), Qt::RightButton);
    QVERIFY(placed.tool.isPlaced());
    QCOMPARE(placed.image, white());

    placed.drive.stroke({QPoint(150, 100), QPoint(60, 50)}, Qt::RightButton);
    QCOMPARE(placed.tool.textRect().topLeft(), QPoint(60, 50));
    QVERIFY(placed.tool.isPlaced());
    QCOMPARE(placed.image, white());
}

void TestText::pressOutsidePaintsBlackText()
{
    Placed placed(QStringLiteral("Hello"));
    placed.drive.stroke({QPoint(2, 2), QPoint(50, 40)});
    const QRect box = placed.tool.textRect();

    placed.drive.click(QPoint(190, 140));
    QVERIFY(placed.drive.strokeChanged); // the canvas records one history step
    QVERIFY(!placed.tool.isPlaced());
    QCOMPARE(placed.tool.textRect(), QRect());
    const QRect inked = changedRect(placed.image, Qt::white);
    QVERIFY(!inked.isEmpty());
    // The two-pixel margin allows for glyph edges that reach slightly over the layout box.
    QVERIFY(box.adjusted(-2, -2, 2, 2).contains(inked));
    QVERIFY(countPixels(placed.image, Qt::black) > 0);
    // Nothing is grey: the box was only the preview.
    QCOMPARE(countPixels(placed.image, Qt::gray), 0);
}

void TestText::commitPaintsOnceOnToolChange()
{
    Placed placed(QStringLiteral("Hello"));
    placed.drive.commit();
    QCOMPARE(placed.drive.paintedCount, 1);
    // The copy shares its pixels with the image until one of them is painted on, so a second
    // painting would still make the two differ.
    const QImage painted = placed.image;
    QVERIFY(painted != white());

    placed.drive.commit();
    QCOMPARE(placed.drive.paintedCount, 1);
    QCOMPARE(placed.image, painted);
}

void TestText::emptyTextPlacesNothing()
{
    // Braces are needed: with parentheses this line would declare a function instead of an object.
    Placed placed{QString()};
    QVERIFY(!placed.tool.isPlaced());
    QCOMPARE(placed.drive.overlaidCount, 0);
    // Neither a click nor a commit may paint when no text is placed.
    placed.drive.click(QPoint(0, 0));
    placed.drive.commit();
    QCOMPARE(placed.drive.paintedCount, 0);
    QCOMPARE(placed.image, white());
}

void TestText::emptyEditRemovesPlacedText()
{
    Placed placed(QStringLiteral("Hello"));
    placed.tool.setText(placed.drive.env, QString(), testFont());
    QVERIFY(!placed.tool.isPlaced());
    // The old box is taken off the screen.
    QCOMPARE(changedRect(placed.drive.overlay, Qt::transparent), QRect());
    placed.drive.commit();
    QCOMPARE(placed.drive.paintedCount, 0);
    QCOMPARE(placed.image, white());
}

QTEST_MAIN(TestText)
#include "tst_text.moc"
