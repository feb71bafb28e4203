// SIGTERM and SIGHUP reach the GUI thread as a signal, and a second one before the first was read
// ends the program as it would have without a handler. That case runs in a child: this same
// program started with --twice.

#include "TerminationWatcher.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>

class TestTerminationWatcher : public QObject
{
    Q_OBJECT
private slots:
    void signalsArriveInTheEventLoop();
    void secondSignalBeforeTheFirstWasReadEnds();
};

void TestTerminationWatcher::signalsArriveInTheEventLoop()
{
    TerminationWatcher watcher;
    QSignalSpy spy(&watcher, &TerminationWatcher::terminationRequested);
    ::raise(SIGTERM);
    QTRY_COMPARE(spy.count(), 1);
    ::raise(SIGHUP);
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), SIGTERM);
    QCOMPARE(spy.at(1).at(0).toInt(), SIGHUP);
}

void TestTerminationWatcher::secondSignalBeforeTheFirstWasReadEnds()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--twice")});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--twice") == 0) {
        TerminationWatcher watcher;
        ::raise(SIGTERM);
        ::raise(SIGTERM);
        return 0;
    }
    TestTerminationWatcher test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_terminationwatcher.moc"
