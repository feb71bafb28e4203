// The preview image that the line, text, stamp and pointer tools redraw on every move: each new
// preview clears only what the previous one covered, so what it covers decides both what is
// cleared and what the tool reports.

#include "OverlayBuffer.h"
#include "ToolDriver.h"

#include <QPainter>
#include <QtTest>

namespace {

const QSize documentSize(120, 90);

// QRegion's == compares how the rectangles are split up, not only the area they cover.
bool sameArea(const QRegion &a, const QRegion &b)
{
    return (a ^ b).isEmpty();
}

// One preview as the tools draw it: `area` filled, and told to the buffer as covered.
const QImage &preview(OverlayBuffer &buffer, const QRegion &area, const QColor &colour = Qt::red)
{
    QPainter painter;
    buffer.begin(documentSize, painter);
    for (const QRect &rect : area)
        painter.fillRect(rect, colour);
    painter.end();
    buffer.setCovered(area);
    return buffer.image();
}

} // namespace

class TestOverlayBuffer : public QObject
{
    Q_OBJECT
private slots:
    void firstPreviewIsTransparentDocumentSized();
    void nextPreviewLeavesNothingOfThePrevious();
    void reportCoversPreviousAndCurrent();
    void coveredAreaIsClippedToImage();
    void releaseKeepsWhereThePreviewLies();
    void resetForgetsThePreview();
    void newSizeStartsTransparent();
    void shownCopyStaysAsItWas();
};

void TestOverlayBuffer::firstPreviewIsTransparentDocumentSized()
{
    OverlayBuffer buffer;
    QVERIFY(!buffer.hasImage());
    const QImage &image = buffer.begin(documentSize);
    QVERIFY(buffer.hasImage());
    QCOMPARE(image.size(), documentSize);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QVERIFY(nonTransparent(image).isEmpty());
    QVERIFY(buffer.changedRegion().isEmpty());

    // A preview's pixels replace what is under them, so a half-transparent one stays as drawn.
    QPainter painter;
    buffer.begin(documentSize, painter);
    QCOMPARE(painter.compositionMode(), QPainter::CompositionMode_Source);
}

void TestOverlayBuffer::nextPreviewLeavesNothingOfThePrevious()
{
    OverlayBuffer buffer;
    // A region of several rectangles, as the selection frame is.
    const QRegion frame = QRegion(10, 10, 60, 3) + QRegion(10, 10, 3, 40) + QRegion(67, 10, 3, 40);
    preview(buffer, frame);
    QVERIFY(sameArea(nonTransparent(buffer.image()), frame));

    const QRegion next(40, 30, 20, 20);
    const QImage &image = preview(buffer, next, Qt::blue);
    QVERIFY(sameArea(nonTransparent(image), next));
    QCOMPARE(image.pixelColor(45, 35), QColor(Qt::blue));

    // Nothing drawn: the image is blank again.
    buffer.begin(documentSize);
    QVERIFY(nonTransparent(buffer.image()).isEmpty());
}

void TestOverlayBuffer::reportCoversPreviousAndCurrent()
{
    OverlayBuffer buffer;
    const QRegion first(5, 5, 20, 20);
    const QRegion second(60, 40, 30, 10);
    const QRegion third(50, 50, 5, 5);
    preview(buffer, first);
    QVERIFY(sameArea(buffer.changedRegion(), first));
    preview(buffer, second);
    QVERIFY(sameArea(buffer.changedRegion(), first + second));
    // Only the previous preview is still on the screen, not the one before it.
    preview(buffer, third);
    QVERIFY(sameArea(buffer.changedRegion(), second + third));
    // A preview that shows nothing still takes the last one off.
    buffer.begin(documentSize);
    buffer.setCovered(QRegion());
    QVERIFY(sameArea(buffer.changedRegion(), third));
}

void TestOverlayBuffer::coveredAreaIsClippedToImage()
{
    OverlayBuffer buffer;
    preview(buffer, QRegion(-10, 80, 40, 40));
    QVERIFY(sameArea(buffer.changedRegion(), QRegion(0, 80, 30, 10)));
}

void TestOverlayBuffer::releaseKeepsWhereThePreviewLies()
{
    OverlayBuffer buffer;
    const QRegion first(5, 5, 20, 20);
    preview(buffer, first);
    buffer.release();
    QVERIFY(!buffer.hasImage());

    // The canvas still shows the first preview: the next one has to take it off.
    const QRegion second(70, 50, 10, 10);
    const QImage &image = preview(buffer, second);
    QVERIFY(sameArea(nonTransparent(image), second));
    QVERIFY(sameArea(buffer.changedRegion(), first + second));
}

void TestOverlayBuffer::resetForgetsThePreview()
{
    OverlayBuffer buffer;
    preview(buffer, QRegion(5, 5, 20, 20));
    buffer.reset();
    QVERIFY(!buffer.hasImage());
    const QRegion second(70, 50, 10, 10);
    const QImage &image = preview(buffer, second);
    QVERIFY(sameArea(nonTransparent(image), second));
    QVERIFY(sameArea(buffer.changedRegion(), second));
}

void TestOverlayBuffer::newSizeStartsTransparent()
{
    OverlayBuffer buffer;
    preview(buffer, QRegion(0, 0, 50, 50));
    const QImage &image = buffer.begin(QSize(40, 30));
    QCOMPARE(image.size(), QSize(40, 30));
    QVERIFY(nonTransparent(image).isEmpty());
}

void TestOverlayBuffer::shownCopyStaysAsItWas()
{
    // The canvas may keep the image it was given while the tool draws the next preview.
    OverlayBuffer buffer;
    const QRegion first(5, 5, 20, 20);
    const QImage shown = preview(buffer, first);
    preview(buffer, QRegion(60, 40, 10, 10));
    QVERIFY(sameArea(nonTransparent(shown), first));
}

QTEST_MAIN(TestOverlayBuffer)
#include "tst_overlaybuffer.moc"
