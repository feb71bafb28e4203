// The bucket's fill of a document, at once for a small image and on a worker for a large one: the
// document keeps its format, only the area changes, the history step holds the filled rows'
// rectangle and gives the exact image back, a selection keeps the fill inside it.

#include "BucketFill.h"
#include "CommandContext.h"
#include "FloodFill.h"
#include "JobRunner.h"
#include "PaintWidget.h"

#include <QPainter>
#include <QtTest>

#include <cstring>

namespace {

const QRect box(40, 30, 20, 10);

// White with a black box and a red stripe beside it.
QImage document(QImage::Format format)
{
    QImage image(300, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(box, Qt::black);
    painter.fillRect(QRect(100, 0, 10, 200), Qt::red);
    painter.end();
    return image.convertToFormat(format);
}

bool sameBytes(const QImage &a, const QImage &b)
{
    if (a.format() != b.format() || a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.bytesPerLine())) != 0)
            return false;
    return true;
}

} // namespace

class TestBucketFill : public QObject
{
    Q_OBJECT

private:
    // Fills on `canvas` as the bucket does, on a worker when `worker`, and waits for the end.
    void fill(PaintWidget &canvas, bool worker, const QPoint &point, const QColor &color,
              int tolerance = 0)
    {
        JobRunner::setInlinePixelLimit(worker ? 0 : qint64(1) << 20);
        CommandContext context;
        context.canvas = &canvas;
        context.jobs = &jobs;
        BucketFill::fill(context, QStringLiteral("Fill"), point, color, tolerance);
        QTRY_VERIFY(jobs.isIdle());
        QVERIFY(!canvas.isBusy());
    }

    JobRunner jobs;

private slots:
    void cleanup() { JobRunner::setInlinePixelLimit(qint64(1) << 20); }

    void fillsInPlaceAsOneSmallStep_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<bool>("worker");
        for (bool worker : {false, true}) {
            const char *where = worker ? "worker" : "at once";
            QTest::addRow("RGB32, %s", where) << QImage::Format_RGB32 << worker;
            QTest::addRow("ARGB32, %s", where) << QImage::Format_ARGB32 << worker;
            QTest::addRow("premultiplied, %s", where)
                << QImage::Format_ARGB32_Premultiplied << worker;
        }
    }
    void fillsInPlaceAsOneSmallStep()
    {
        QFETCH(QImage::Format, format);
        QFETCH(bool, worker);
        const QImage before = document(format);
        PaintWidget canvas(before, QString(), QString());
        fill(canvas, worker, box.center(), Qt::green);

        QImage expected = before.copy();
        QPainter(&expected).fillRect(box, Qt::green);
        const QImage after = canvas.image();
        QVERIFY(sameBytes(after, expected));
        QCOMPARE(canvas.historySize(), 2);
        // The box's rows alone, not the whole image.
        QCOMPARE(canvas.historyBytes(), qint64(box.width()) * box.height() * 4);

        canvas.undo();
        QVERIFY(sameBytes(canvas.image(), before));
        canvas.redo();
        QVERIFY(sameBytes(canvas.image(), after));
    }

    void fillStaysInsideTheSelection_data()
    {
        QTest::addColumn<bool>("worker");
        QTest::newRow("at once") << false;
        QTest::newRow("worker") << true;
    }
    void fillStaysInsideTheSelection()
    {
        QFETCH(bool, worker);
        const QImage before = document(QImage::Format_RGB32);
        PaintWidget canvas(before, QString(), QString());
        QPainterPath path;
        path.addEllipse(QRectF(20.5, 10.5, 120, 100));
        const SelectionMask selection = SelectionMask::fromPath(before.size(), path, true);
        canvas.setSelection(selection);
        // The white ground runs on beneath the selection's edge, and on beyond the stripe.
        fill(canvas, worker, QPoint(70, 60), Qt::blue);

        const QImage after = canvas.image();
        QCOMPARE(after.format(), before.format());
        QImage whole = before.copy();
        FloodFill::region(before, QPoint(70, 60)).paint(whole, Qt::blue);
        QVERIFY(sameBytes(after, selection.blend(before, whole)));
        QCOMPARE(canvas.historySize(), 2);
        QVERIFY(canvas.historyBytes() <=
                qint64(selection.boundingRect().width()) * selection.boundingRect().height() * 4);
        canvas.undo();
        QVERIFY(sameBytes(canvas.image(), before));
        QCOMPARE(canvas.selection(), selection);
    }

    void sameColourRecordsNoStep_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QColor>("color");
        QTest::newRow("black box, black")
            << QImage::Format_RGB32 << box.center() << QColor(Qt::black);
        QTest::newRow("white ground, white, premultiplied")
            << QImage::Format_ARGB32_Premultiplied << QPoint(0, 0) << QColor(Qt::white);
    }
    void sameColourRecordsNoStep()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QPoint, point);
        QFETCH(QColor, color);
        PaintWidget canvas(document(format), QString(), QString());
        const qint64 key = canvas.image().cacheKey();
        QSignalSpy changes(&canvas, &PaintWidget::contentChanged);
        fill(canvas, true, point, color);
        QCOMPARE(canvas.historySize(), 1);
        QVERIFY(!canvas.isModified());
        // Not even written: the pixels are the same ones.
        QCOMPARE(canvas.image().cacheKey(), key);
        QCOMPARE(changes.count(), 0);
    }

    void busyOrCancelledLeavesTheDocument()
    {
        const QImage before = document(QImage::Format_ARGB32);
        PaintWidget canvas(before, QString(), QString());
        CommandContext context;
        context.canvas = &canvas;
        context.jobs = &jobs;
        canvas.setBusy(true);
        BucketFill::fill(context, QStringLiteral("Fill"), box.center(), Qt::green, 0);
        canvas.setBusy(false);
        QVERIFY(sameBytes(canvas.image(), before));

        JobRunner::setInlinePixelLimit(0);
        BucketFill::fill(context, QStringLiteral("Fill"), box.center(), Qt::green, 0);
        QVERIFY(canvas.isBusy());
        // A second click while the first fill runs is refused.
        BucketFill::fill(context, QStringLiteral("Fill"), QPoint(0, 0), Qt::blue, 0);
        jobs.cancelAll();
        QTRY_VERIFY(jobs.isIdle());
        QVERIFY(!canvas.isBusy());
        QVERIFY(sameBytes(canvas.image(), before));
        QCOMPARE(canvas.historySize(), 1);
    }

    // Formats the fill cannot write in place become straight ARGB32, as the copying fill makes.
    void otherFormatsAreFilledAsACopy()
    {
        const QImage before = document(QImage::Format_RGB888);
        PaintWidget canvas(before, QString(), QString());
        fill(canvas, true, box.center(), Qt::green);
        QCOMPARE(canvas.image(), FloodFill::fill(before, box.center(), Qt::green));
        QCOMPARE(canvas.image().format(), QImage::Format_ARGB32);
        canvas.undo();
        QVERIFY(sameBytes(canvas.image(), before));
    }
};

QTEST_MAIN(TestBucketFill)
#include "tst_bucketfill.moc"
