// A history with a memory budget: beyond it the steps go to the undo cache file and every state
// stays reachable. Without the file the oldest steps go first, the newest always stays, undo
// stops at the oldest state kept, and the canvas tells of it once.

#include "Fixtures.h"
#include "History.h"
#include "PaintWidget.h"
#include "UndoCache.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestHistoryBudget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stepsBeyondTheBudget_data();
    void stepsBeyondTheBudget();
    void theCanvasTellsOnce();

private:
    QTemporaryDir temporary;
};

void TestHistoryBudget::initTestCase()
{
    QVERIFY(temporary.isValid());
    // The shared store's folder lies under a plain file: it cannot be made, so the canvas falls
    // back to dropping steps.
    QFile blocker(temporary.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(blocker.fileName() + QStringLiteral("/cache")));
}

void TestHistoryBudget::stepsBeyondTheBudget_data()
{
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<bool>("disk");
    QTest::addColumn<int>("states");
    const qint64 step = filled(QSize(100, 100), QColor::fromRgb(0)).sizeInBytes();
    QTest::newRow("automatic") << qint64(0) << true << 6;
    QTest::newRow("two steps, the rest in the file") << 2 * step << true << 6;
    QTest::newRow("less than one, all in the file") << step / 2 << true << 6;
    QTest::newRow("two steps without the file: the oldest go") << 2 * step << false << 3;
    QTest::newRow("less than one without the file: the newest stays") << step / 2 << false << 2;
}

void TestHistoryBudget::stepsBeyondTheBudget()
{
    QFETCH(qint64, budget);
    QFETCH(bool, disk);
    QFETCH(int, states);
    const QRgb colours[] = {qRgb(0, 0, 0),   qRgb(50, 0, 0),  qRgb(100, 0, 0),
                            qRgb(150, 0, 0), qRgb(200, 0, 0), qRgb(250, 0, 0)};
    const QString folder = disk ? temporary.filePath(QStringLiteral("undo"))
                                : temporary.filePath(QStringLiteral("blocker/undo"));
    UndoCache cache(folder);
    cache.setBudget(budget);
    History history(&cache);
    QImage document = filled(QSize(100, 100), QColor::fromRgb(colours[0]));
    history.reset(document);
    for (int i = 1; i < 6; ++i) {
        document = filled(QSize(100, 100), QColor::fromRgb(colours[i]));
        history.notePaintedEverywhere();
        QVERIFY(history.recordStep(document));
        cache.settle();
    }
    QCOMPARE(history.size(), states);
    QCOMPARE(history.takeTrimmed(), !disk);
    QVERIFY(!history.takeTrimmed());
    if (budget > 0)
        QVERIFY(history.byteCount() <=
                (disk ? budget
                      : qMax(budget, filled(QSize(100, 100), QColor::fromRgb(0)).sizeInBytes())));
    while (history.canUndo())
        history.undo(document);
    QVERIFY(!history.takeDamaged());
    QCOMPARE(document.pixel(0, 0), colours[6 - states]);
}

void TestHistoryBudget::theCanvasTellsOnce()
{
    PaintWidget::setHistoryBudget(filled(QSize(100, 100), QColor::fromRgb(0)).sizeInBytes());
    PaintWidget canvas(filled(QSize(100, 100), QColor::fromRgb(qRgb(0, 0, 0))), QString(),
                       QString());
    QSignalSpy told(&canvas, &PaintWidget::historyTrimmed);
    for (int i = 1; i <= 4; ++i)
        canvas.setImage(filled(QSize(100, 100), QColor::fromRgb(qRgb(i * 40, 0, 0))));
    PaintWidget::setHistoryBudget(0);
    QCOMPARE(told.size(), 1);
    QVERIFY(canvas.canUndo());
    canvas.undo();
    QVERIFY(!canvas.canUndo());
    QCOMPARE(canvas.image().pixel(0, 0), qRgb(120, 0, 0));
}

QTEST_MAIN(TestHistoryBudget)
#include "tst_historybudget.moc"
