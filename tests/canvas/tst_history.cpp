/*
 * Checks the undo history on plain QImages, with no canvas involved. A test hands its document to
 * reset(), changes pixels, reports the area with notePainted() or notePaintedEverywhere() and then
 * calls recordStep(), which compares and keeps what changed. undo() and redo() write the
 * neighbouring state into the document passed to them. The results are compared with deep copies
 * taken along the way, since a plain QImage assignment would only share the pixels. The test of
 * missing memory runs in a forked child, whose address space can be limited without harming the
 * other tests.
 */
#include "History.h"

#include <QPainter>
#include <QtTest>

#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A picture with a different value in every pixel the format can tell apart.
QImage pattern(const QSize &size, QImage::Format format)
{
    // Built in ARGB32, where setPixel() takes any colour, and converted afterwards. Alpha stays
    // between 40 and 239, so premultiplying never wipes a pixel out and a lost alpha channel would
    // show.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(x * 7, y * 11, (x * y) % 256, 40 + (x + y) % 200));
    // Threshold dithering picks the closest colour for each pixel on its own, without spreading
    // errors to its neighbours.
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono)
        return image.convertToFormat(format, Qt::ThresholdDither);
    return image.convertToFormat(format);
}

// Changes every pixel of `rect`, in any format.
void touch(QImage &image, const QRect &rect, int seed)
{
    // Clipped to the image, as setPixel() accepts no position outside it.
    const QRect area = rect & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // In palette formats setPixel() takes an index, not a colour. The next index, wrapped
            // at the colour count, is a different one as long as the table has two entries or
            // more; in Mono it flips the bit. Elsewhere the seed makes the colour, which is opaque
            // so that premultiplied formats keep it as it is.
            if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_Indexed8)
                image.setPixel(x, y, uint((image.pixelIndex(x, y) + 1) % image.colorCount()));
            else
                image.setPixel(x, y, qRgba(seed * 31 + x, seed * 17 + y, 200 - seed, 255));
        }
    }
}

// Same size, format, colour table and pixels, byte for byte.
bool identical(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format() || a.colorTable() != b.colorTable())
        return false;
    // Only the bytes that hold pixels, rounded up: 37 pixels of 24 bits take 111 bytes, while the
    // row is padded to 112. The padding has no defined value and must not be compared.
    const int bytes = (a.width() * a.depth() + 7) / 8;
    for (int y = 0; y < a.height(); ++y) {
        // A row of 37 one-bit pixels ends inside its fifth byte, so the pixels are compared one by
        // one and the three spare bits are ignored.
        if (a.format() == QImage::Format_Mono) {
            for (int x = 0; x < a.width(); ++x)
                if (a.pixelIndex(x, y) != b.pixelIndex(x, y))
                    return false;
        } else if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(bytes)) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

// Every test builds its own document and History, so the tests do not depend on their order.
class TestHistory : public QObject
{
    Q_OBJECT
private slots:
    void undoAndRedoGiveBackEveryState_data();
    void undoAndRedoGiveBackEveryState();
    void paintingBetweenStepsJoinsTheNextStep();
    void undoDropsPaintingNotYetRecorded();
    void newStepDropsTheRedoTail();
    void changeThatChangedNothingKeepsTheRedoTail();
    void cleanStateFollowsUndoAndRedo();
    void stepWithoutMemoryIsRefusedAndTheDocumentPutBack_data();
    void stepWithoutMemoryIsRefusedAndTheDocumentPutBack();
    void stepKeepsOnlyTheChangedRectangle();
    void wholeImageStepKeepsOneImage();
    void undoReportsWhatToRepaint();
    void documentSharedElsewhereIsNotWrittenThrough();
};

void TestHistory::undoAndRedoGiveBackEveryState_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("document format") << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("straight alpha") << int(QImage::Format_ARGB32);
    QTest::newRow("opaque photo") << int(QImage::Format_RGB32);
    QTest::newRow("three bytes a pixel") << int(QImage::Format_RGB888);
    QTest::newRow("grey") << int(QImage::Format_Grayscale8);
    QTest::newRow("palette") << int(QImage::Format_Indexed8);
    QTest::newRow("one bit a pixel, columns inside bytes") << int(QImage::Format_Mono);
    QTest::newRow("sixteen bits a channel") << int(QImage::Format_RGBA64);
}

// Strokes, replacements of every kind and changes that changed nothing, undone to the start and
// redone to the end.
void TestHistory::undoAndRedoGiveBackEveryState()
{
    QFETCH(int, format);
    // A width of 37 is no multiple of 8, so one-bit rows end inside a byte and three-byte rows
    // need padding.
    QImage document = pattern(QSize(37, 23), QImage::Format(format));
    History history;
    history.reset(document);
    // The state at index i is what the document must hold at history position i. The copies are
    // deep, so later painting cannot reach them.
    QVector<QImage> states{document.copy()};
    auto record = [&] {
        history.recordStep(document);
        states << document.copy();
    };

    touch(document, QRect(3, 2, 5, 4), 1); // a stroke
    history.notePainted(QRect(3, 2, 5, 4));
    record();
    touch(document, QRect(9, 1, 1, 1), 2); // two strokes' worth of painting, reported loosely
    touch(document, QRect(30, 20, 3, 3), 3);
    // The reports need only cover the painting: columns 0 to 11 hold the pixel at (9, 1), and
    // columns 28 to 36 hold the block at 30 to 32.
    history.notePainted(QRect(0, 0, 12, 12));
    history.notePainted(QRect(28, 18, 9, 5));
    record();
    history.notePainted(QRect(5, 5, 3, 3)); // reported but unchanged: no step
    // Refused, so no state is added to the list either; otherwise the two would no longer line up.
    QVERIFY(!history.recordStep(document));
    // The copy has its own buffer, so the history meets a replaced image and not one painted in
    // place.
    QImage replaced = document.copy(); // a bucket fill: same size, a little changed
    touch(replaced, QRect(20, 10, 2, 7), 4);
    document = replaced;
    history.notePaintedEverywhere();
    record();
    document = document.transformed(QTransform().rotate(90)); // new size
    history.notePaintedEverywhere();
    record();
    // In the row for the document format the format stays the same, and this step changes only
    // pixels.
    document = pattern(document.size(), QImage::Format_ARGB32_Premultiplied); // new format
    history.notePaintedEverywhere();
    record();
    document = pattern(QSize(37, 23), QImage::Format(format)); // back, all changed
    touch(document, document.rect(), 5);
    history.notePaintedEverywhere();
    record();
    document = document.copy(); // an equal image: no step either
    history.notePaintedEverywhere();
    QVERIFY(!history.recordStep(document));

    // Six recorded changes and the starting state make 7 states, with the position at 6. The two
    // refused calls would show here as extra states.
    QCOMPARE(history.size(), states.size());
    QCOMPARE(history.position(), states.size() - 1);
    for (int i = states.size() - 2; i >= 0; --i) {
        history.undo(document);
        QVERIFY2(identical(document, states[i]), qPrintable(QString("undo to %1").arg(i)));
    }
    QVERIFY(!history.canUndo());
    for (int i = 1; i < states.size(); ++i) {
        history.redo(document);
        QVERIFY2(identical(document, states[i]), qPrintable(QString("redo to %1").arg(i)));
    }
    QVERIFY(!history.canRedo());
    // And once more down, after the buffers have been swapped both ways.
    for (int i = states.size() - 2; i >= 0; --i) {
        history.undo(document);
        QVERIFY2(identical(document, states[i]), qPrintable(QString("undo again to %1").arg(i)));
    }
}

void TestHistory::paintingBetweenStepsJoinsTheNextStep()
{
    QImage document = pattern(QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    const QImage start = document.copy();
    History history;
    history.reset(document);
    touch(document, QRect(1, 1, 2, 2), 1); // painting not recorded on its own
    history.notePainted(QRect(1, 1, 2, 2));
    touch(document, QRect(10, 10, 3, 3), 2); // the next stroke
    history.notePainted(QRect(10, 10, 3, 3));
    history.recordStep(document);
    const QImage after = document.copy();
    // The start and one step: both rectangles went into the same step, so one undo must restore
    // both.
    QCOMPARE(history.size(), 2);
    history.undo(document);
    QVERIFY(identical(document, start));
    history.redo(document);
    QVERIFY(identical(document, after));
}

void TestHistory::undoDropsPaintingNotYetRecorded()
{
    QImage document = pattern(QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    const QImage start = document.copy();
    History history;
    history.reset(document);
    touch(document, QRect(0, 0, 4, 4), 1);
    history.notePainted(QRect(0, 0, 4, 4));
    history.recordStep(document);
    const QImage first = document.copy();
    touch(document, QRect(8, 8, 4, 4), 2);
    history.notePainted(QRect(8, 8, 4, 4));
    // Goes to the state before the recorded step, not merely back to it, and the painting at (8,
    // 8) is discarded on the way. The redo below must therefore give the first step without that
    // painting.
    history.undo(document);
    QVERIFY(identical(document, start));
    history.redo(document);
    QVERIFY(identical(document, first));
}

void TestHistory::newStepDropsTheRedoTail()
{
    QImage document = pattern(QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    History history;
    history.reset(document);
    for (int i = 0; i < 3; ++i) {
        touch(document, QRect(i, 0, 1, 3), i);
        history.notePainted(QRect(i, 0, 1, 3));
        history.recordStep(document);
    }
    history.undo(document);
    history.undo(document);
    const QImage middle = document.copy();
    touch(document, QRect(10, 10, 1, 1), 9);
    history.notePainted(QRect(10, 10, 1, 1));
    history.recordStep(document);
    // Three steps made 4 states; two undos went back to position 1. The new step takes position 2
    // and replaces the two states after it, which leaves 3.
    QCOMPARE(history.size(), 3);
    QCOMPARE(history.position(), 2);
    QVERIFY(!history.canRedo());
    history.undo(document);
    QVERIFY(identical(document, middle));
}

// Whole snapshots per stroke made a 12-megapixel photo cost 48 MB a stroke.
void TestHistory::stepKeepsOnlyTheChangedRectangle()
{
    QImage document(1000, 800, QImage::Format_ARGB32_Premultiplied);
    document.fill(Qt::white);
    History history;
    history.reset(document);
    // touch() sets blue to 200 minus the seed, never 255, so every pixel of the rectangle really
    // differs from the white.
    touch(document, QRect(500, 400, 10, 6), 1);
    // A loose report and a replacement are both narrowed to what really changed.
    history.notePainted(QRect(450, 350, 100, 100));
    history.recordStep(document);
    // 240 bytes for the 60 changed pixels, against 3,200,000 for the whole image. The document
    // itself is not counted.
    QCOMPARE(history.byteCount(), qint64(10 * 6 * 4));
    QImage filled = document.copy();
    touch(filled, QRect(0, 0, 2, 2), 2);
    document = filled;
    history.notePaintedEverywhere();
    history.recordStep(document);
    QCOMPARE(history.byteCount(), qint64(10 * 6 * 4 + 2 * 2 * 4));
}

void TestHistory::wholeImageStepKeepsOneImage()
{
    QImage document = pattern(QSize(300, 200), QImage::Format_ARGB32_Premultiplied);
    History history;
    history.reset(document);
    document = document.transformed(QTransform().rotate(90));
    history.notePaintedEverywhere();
    history.recordStep(document);
    // The step joins a 300 x 200 and a 200 x 300 state but costs 240,000 bytes, one image and not
    // two.
    QCOMPARE(history.byteCount(), qint64(300 * 200 * 4));
}

void TestHistory::undoReportsWhatToRepaint()
{
    QImage document = pattern(QSize(300, 200), QImage::Format_ARGB32_Premultiplied);
    History history;
    history.reset(document);
    touch(document, QRect(10, 20, 5, 5), 1);
    history.notePainted(QRect(10, 20, 5, 5));
    history.recordStep(document);
    touch(document, QRect(100, 100, 2, 2), 2); // not recorded: repainted too when dropped
    history.notePainted(QRect(100, 100, 2, 2));
    // Undoing also removes the unrecorded block, so the returned rectangle must cover both places.
    // It may be larger than the two.
    const QRect changed = history.undo(document);
    QVERIFY(changed.contains(QRect(10, 20, 5, 5)));
    QVERIFY(changed.contains(QRect(100, 100, 2, 2)));
    history.redo(document);
    // The document becomes 200 x 300. Undoing back to 300 x 200 must repaint the union of both,
    // 300 x 300.
    document = document.transformed(QTransform().rotate(90));
    history.notePaintedEverywhere();
    history.recordStep(document);
    // Both sizes are covered when the size changes back.
    QCOMPARE(history.undo(document), QRect(0, 0, 300, 300));
}

// The caller's copy of the document (what PaintWidget::image() hands out) must keep its pixels.
void TestHistory::documentSharedElsewhereIsNotWrittenThrough()
{
    QImage document = pattern(QSize(40, 30), QImage::Format_ARGB32_Premultiplied);
    History history;
    history.reset(document);
    QImage filled = document.copy();
    touch(filled, QRect(5, 5, 3, 3), 1);
    document = filled;
    history.notePaintedEverywhere();
    history.recordStep(document);
    // This copy shares its pixels with the document, while the next one is deep and shows what
    // they must remain.
    const QImage handedOut = document;
    const QImage expected = handedOut.copy();
    history.undo(document);
    QVERIFY(identical(handedOut, expected));
    // Proves that the undo did change the document; without this the check above could pass on an
    // undo that did nothing.
    QVERIFY(!identical(document, expected));
}

void TestHistory::changeThatChangedNothingKeepsTheRedoTail()
{
    QImage document = pattern(QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    History history;
    history.reset(document);
    touch(document, QRect(2, 2, 3, 3), 1);
    history.notePainted(QRect(2, 2, 3, 3));
    history.recordStep(document);
    history.undo(document);
    const quint64 id = history.stateId();

    // The report covers the whole image, yet the comparison finds no difference, so the undone
    // step must stay available for redo.
    history.notePainted(QRect(0, 0, 20, 20)); // a click that painted nothing
    QVERIFY(!history.recordStep(document));
    QCOMPARE(history.size(), 2);
    QVERIFY(history.canRedo());
    QCOMPARE(history.stateId(), id);
}

void TestHistory::cleanStateFollowsUndoAndRedo()
{
    QImage document = pattern(QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    History history;
    history.reset(document);
    QVERIFY(history.isClean());
    const auto paint = [&](int seed) {
        touch(document, QRect(seed, 0, 1, 5), seed);
        history.notePainted(QRect(seed, 0, 1, 5));
    };
    paint(1);
    QVERIFY(!history.isClean()); // painting not yet recorded counts
    history.recordStep(document);
    // The saved state is marked by its id. A position would not do, as the end of this test shows.
    history.setCleanState(history.stateId()); // saved here
    QVERIFY(history.isClean());
    paint(2);
    history.recordStep(document);
    QVERIFY(!history.isClean());
    history.undo(document);
    QVERIFY(history.isClean());
    // The state as opened was clean at first, but saving moved the mark to the next state.
    history.undo(document);
    QVERIFY(!history.isClean());
    history.redo(document);
    QVERIFY(history.isClean());

    // A new step after undoing past the saved state drops it for good.
    history.undo(document);
    // The new step lands on position 1, where the saved state was, but has another id. The history
    // must therefore stay unclean there and on both sides of an undo.
    paint(3);
    history.recordStep(document);
    QVERIFY(!history.isClean());
    history.undo(document);
    QVERIFY(!history.isClean());
    history.redo(document);
    QVERIFY(!history.isClean());

    history.reset(document); // a state just opened is the saved one
    QVERIFY(history.isClean());
}

// A state also held elsewhere (a save writing it) must be copied before it is written: recording
// a stroke or undoing one needs that copy, and the memory for it is not there.
void TestHistory::stepWithoutMemoryIsRefusedAndTheDocumentPutBack_data()
{
    QTest::addColumn<bool>("undoing");
    QTest::newRow("recording a stroke") << false;
    QTest::newRow("undoing a stroke") << true;
}

void TestHistory::stepWithoutMemoryIsRefusedAndTheDocumentPutBack()
{
#ifdef CANVARO_SANITIZE
    QSKIP("an address-space limit cannot apply under the sanitizers");
#endif
    QFETCH(bool, undoing);
    // The child lowers even its hard limit, which it could not raise again, so the limit must not
    // be set in the test process. It leaves with _exit(), which skips the exit handlers inherited
    // from the parent, and reports through its exit code: 10 and 11 for a failed setup, 12 for a
    // wrong history state, 14 for a wrong pixel.
    const pid_t child = fork();
    if (child == 0) {
        // Larger than the address space the allocator holds in reserve.
        QImage document(8000, 6000, QImage::Format_ARGB32_Premultiplied);
        document.fill(Qt::white);
        History history;
        history.reset(document);
        QImage writing = document;                 // shares the state with the history
        touch(document, QRect(10, 10, 20, 20), 1); // the document gets its own copy
        history.notePainted(QRect(10, 10, 20, 20));
        // The step to be undone has to be recorded while memory is still there, so the extra
        // holder is let go first. Sharing the document again afterwards makes the undo need a
        // copy.
        if (undoing) {
            writing = QImage();
            history.recordStep(document);
            writing = document;
        }
        const QRgb before = document.pixel(15, 15);
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            _exit(10);
        // The first field of statm is the size of the address space in pages.
        const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
        rlimit limit{};
        // Leaves 4 MiB above what is in use now, while a copy of the document needs 8000 * 6000 *
        // 4 = 192,000,000 bytes.
        limit.rlim_cur = limit.rlim_max = rlim_t(pages * sysconf(_SC_PAGESIZE) + (4 << 20));
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(11);
        if (undoing) {
            // The undo must give up without moving: the position stays 1 and the painted pixel at
            // (15, 15) keeps its colour.
            history.undo(document);
            if (!history.ranOutOfMemory() || history.position() != 1)
                _exit(12);
            _exit(document.pixel(15, 15) == before ? 0 : 14);
        }
        // recordStep() has to be evaluated first, as ranOutOfMemory() tells about the call before
        // it. Only the starting state may remain.
        if (history.recordStep(document) || !history.ranOutOfMemory() || history.size() != 1)
            _exit(12);
        // The refused stroke is still in the document until this call puts the recorded pixels
        // back, here white.
        history.dropPainting(document);
        _exit(document.pixel(15, 15) == qRgb(255, 255, 255) ? 0 : 14);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // False when a signal ended the child, as an uncaught std::bad_alloc would through abort().
    QVERIFY2(WIFEXITED(status), "the history crashed without memory");
    QCOMPARE(WEXITSTATUS(status), 0);
}

// Images need no GUI application, so these tests run without a display.
QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
