// The runner's workers: jobs beyond the cores wait their turn, and a worker that cannot be made
// ends its job with a message instead of losing it.

#include "JobRunner.h"

#include <QFile>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// The address space the process has mapped, in bytes.
qint64 addressSpaceInUse()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}
// The C library keeps the stacks of ended threads for the next ones, up to 40 MB of them; a thread
// with a larger stack, once joined, takes them all out with its own.
bool emptyStackCache()
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, size_t(64) << 20);
    pthread_t thread;
    const bool made =
        pthread_create(
            &thread, &attributes, [](void *) -> void * { return nullptr; }, nullptr) == 0;
    pthread_attr_destroy(&attributes);
    return made && pthread_join(thread, nullptr) == 0;
}
} // namespace

class TestJobRunner : public QObject
{
    Q_OBJECT
private slots:
    void jobsBeyondTheCoresWaitTheirTurn();
    void aWorkerThatCannotStartEndsItsJobWithAMessage();
};

void TestJobRunner::jobsBeyondTheCoresWaitTheirTurn()
{
    const int cores = qMax(1, QThread::idealThreadCount());
    const int count = cores + 3;
    std::atomic<int> working{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<bool> release{false};
    int ended = 0;
    JobRunner runner;
    std::vector<std::unique_ptr<QObject>> owners;
    for (int i = 0; i < count; ++i) {
        owners.push_back(std::make_unique<QObject>());
        QVERIFY(runner.start(
            owners.back().get(), QStringLiteral("job %1").arg(i),
            [&](OperationProgress &) {
                const int now = ++working;
                for (int most = mostAtOnce;
                     now > most && !mostAtOnce.compare_exchange_weak(most, now);)
                    ;
                while (!release)
                    QThread::msleep(1);
                --working;
            },
            [&ended](const JobRunner::Outcome &outcome) {
                QVERIFY(outcome.succeeded());
                ++ended;
            }));
    }
    QTRY_COMPARE(working.load(), cores);
    // Only an ending job frees a worker for the next.
    QTest::qWait(20);
    QCOMPARE(working.load(), cores);
    release = true;
    QTRY_COMPARE(ended, count);
    QCOMPARE(mostAtOnce.load(), cores);
    QVERIFY(runner.isIdle());
}

// With the address space used up, a thread's stack cannot be mapped.
void TestJobRunner::aWorkerThatCannotStartEndsItsJobWithAMessage()
{
#ifdef CANVARO_SANITIZE
    QSKIP("the sanitizers' own allocator cannot live under a tight address-space limit");
#endif
    JobRunner runner;
    QObject owner;
    std::atomic<bool> ran{false};
    bool ended = false;
    JobRunner::Outcome outcome;
    const auto work = [&ran](OperationProgress &) { ran = true; };
    const auto done = [&](const JobRunner::Outcome &result) {
        outcome = result;
        ended = true;
    };

    QVERIFY(emptyStackCache());
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_AS, &saved), 0);
    const qint64 inUse = addressSpaceInUse();
    QVERIFY(inUse > 0);
    rlimit tight = saved;
    tight.rlim_cur = rlim_t(inUse + (512 << 10));
    QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
    const bool started = runner.start(&owner, QStringLiteral("starved"), work, done);
    QCOMPARE(setrlimit(RLIMIT_AS, &saved), 0);

    QVERIFY(started);
    QTRY_VERIFY(ended);
    QVERIFY(!ran);
    QVERIFY(!outcome.cancelled);
    QCOMPARE(outcome.error, QStringLiteral("There is not enough memory for this operation."));
    QVERIFY(runner.isIdle());

    // With the memory back, the same owner's next job runs.
    ended = false;
    QVERIFY(runner.start(&owner, QStringLiteral("fed"), work, done));
    QTRY_VERIFY(ended);
    QVERIFY(ran);
    QVERIFY(outcome.succeeded());
}

QTEST_MAIN(TestJobRunner)
#include "tst_jobrunner.moc"
