// A history with a memory budget: the oldest steps go first, the newest always stays, undo stops
// at the oldest state kept, and the canvas tells of it once.

#include "History.h"
#include "PaintWidget.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
QImage filled(QRgb colour)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}
} // namespace

class TestHistoryBudget : public QObject
{
    Q_OBJECT

private slots:
    void theOldestStepsGoFirst_data();
    void theOldestStepsGoFirst();
    void theCanvasTellsOnce();
};

void TestHistoryBudget::theOldestStepsGoFirst_data()
{
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<int>("states");
    const qint64 step = filled(0).sizeInBytes();
    QTest::newRow("unlimited") << qint64(0) << 6;
    QTest::newRow("two steps") << 2 * step << 3;
    QTest::newRow("less than one: the newest stays") << step / 2 << 2;
}

void TestHistoryBudget::theOldestStepsGoFirst()
{
    QFETCH(qint64, budget);
    QFETCH(int, states);
    const QRgb colours[] = {qRgb(0, 0, 0),   qRgb(50, 0, 0),  qRgb(100, 0, 0),
                            qRgb(150, 0, 0), qRgb(200, 0, 0), qRgb(250, 0, 0)};
    History history;
    history.setByteBudget(budget);
    QImage document = filled(colours[0]);
    history.reset(document);
    for (int i = 1; i < 6; ++i) {
        document = filled(colours[i]);
        history.notePaintedEverywhere();
        QVERIFY(history.recordStep(document));
    }
    QCOMPARE(history.size(), states);
    QCOMPARE(history.takeTrimmed(), budget > 0);
    QVERIFY(!history.takeTrimmed());
    if (budget > 0)
        QVERIFY(history.byteCount() <= qMax(budget, filled(0).sizeInBytes()));
    while (history.canUndo())
        history.undo(document);
    QCOMPARE(document.pixel(0, 0), colours[6 - states]);
}

void TestHistoryBudget::theCanvasTellsOnce()
{
    PaintWidget::setHistoryBudget(filled(0).sizeInBytes());
    PaintWidget canvas(filled(qRgb(0, 0, 0)), QString(), QString());
    QSignalSpy told(&canvas, &PaintWidget::historyTrimmed);
    for (int i = 1; i <= 4; ++i)
        canvas.setImage(filled(qRgb(i * 40, 0, 0)));
    PaintWidget::setHistoryBudget(0);
    QCOMPARE(told.size(), 1);
    QVERIFY(canvas.canUndo());
    canvas.undo();
    QVERIFY(!canvas.canUndo());
    QCOMPARE(canvas.image().pixel(0, 0), qRgb(120, 0, 0));
}

QTEST_MAIN(TestHistoryBudget)
#include "tst_historybudget.moc"
