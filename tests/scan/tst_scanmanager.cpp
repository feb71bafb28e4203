/*
 * Drives ScanManager through real child processes: a shell script standing in for ScanImage.exe,
 * or the built helper over SANE's test backend. A test sets up a ScanSandbox, picks the helper,
 * attaches a QSignalSpy, starts a listing or scan and lets the event loop run until a signal
 * reports the end. It then checks the manager's results and the traces the script left in the
 * sandbox. The end signal comes while the run is still being handled, so tests that start another
 * run or look for leftovers first wait for isRunning() to turn false.
 */
#include "scan/ScanTestSupport.h"

#include "ScanManager.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Lets the enum travel in a QVariant, which the data table's addColumn and QFETCH need. It has to
// stand at global scope, ahead of the first such use.
Q_DECLARE_METATYPE(ScanManager::Stop)

// Lets a stand-in helper print exactly the given bytes.
static QByteArray printing(const QByteArray &output)
{
    // Every byte becomes a backslash, a 0 and three octal digits, the form printf's %b decodes: a
    // newline (10) gives \0012 and 0xc3 gives \0303. The fixed width keeps a digit that follows
    // from being read as part of the escape, and quotes, percent signs and NULs never reach the
    // shell as themselves.
    QByteArray escaped;
    // Without the cast, a byte such as 0xc3 would be negative where char is signed, and its octal
    // text would be wrong.
    for (char c : output)
        escaped +=
            "\\" + QByteArray::number(static_cast<unsigned char>(c), 8).rightJustified(4, '0');
    return "printf '%b' '" + escaped + "'";
}

// Records the arguments of every run in `log`, one line per run, words separated by "|".
static QByteArray loggingArguments(const QString &log)
{
    // Appending gives one line per run, so the file also shows how many runs there were. The
    // quoted "$@" keeps an argument with spaces in one piece.
    return "line=\"\"; for a in \"$@\"; do line=\"$line$a|\"; done; echo \"$line\" >> " +
           shellQuoted(log);
}

// A helper that never ends; exec, so that stopping the shell stops the sleep too.
static const QByteArray sleepingForever = "exec sleep 1000";

class TestScanManager : public QObject
{
    Q_OBJECT
private slots:
    // The spies store the exit status as a QVariant, so its type has to be known to the meta-type
    // system before the first test runs.
    void initTestCase() { qRegisterMetaType<QProcess::ExitStatus>(); }
    void listingParser_data();
    void listingParser();
    void secondListingStartsEmpty();
    void helperArguments_data();
    void helperArguments();
    void secondRunIsRefusedWhileOneIsGoing();
    void missingHelperIsReported();
    void errorOutputGoesToTheHandler();
    void listsSaneTestDevices();
    void scanWritesTheResultFile();
    void helperRunsInAPrivateFolder_data();
    void helperRunsInAPrivateFolder();
    void helperThatNeverEndsIsStopped_data();
    void helperThatNeverEndsIsStopped();
    void errorFloodKeepsItsStart();
};

void TestScanManager::listingParser_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("devices");
    QTest::newRow("two lines") << QByteArray("1:Flatbed\n2:Sheet feeder\n")
                               << QStringList{"1:Flatbed", "2:Sheet feeder"};
    // Only the newline ends an entry; a carriage return before it is kept as part of the name.
    QTest::newRow("carriage return stays") << QByteArray("1:Flatbed\r\n2:Sheet feeder\r\n")
                                           << QStringList{"1:Flatbed\r", "2:Sheet feeder\r"};
    // An entry starts at the single digit before the colon, so the 1 of "10:" is dropped.
    QTest::newRow("two digits") << QByteArray("10:Film unit\n") << QStringList{"0:Film unit"};
    // Nothing here has a digit directly before a colon; in the last line a space comes between
    // them.
    QTest::newRow("no digit and colon")
        << QByteArray("warming up\n:Flatbed\nA:Sheet\n1 :spaced\n") << QStringList{};
    // An entry runs to the end of its line, so the "1:2" inside the brackets does not start a
    // second one.
    QTest::newRow("noise around entries")
        << QByteArray("warming up\n1:Flatbed (usb:1:2)\n") << QStringList{"1:Flatbed (usb:1:2)"};
    QTest::newRow("last line unterminated") << QByteArray("1:Flatbed") << QStringList{"1:Flatbed"};
    // The length is given because a plain literal would end at the NUL: 10 bytes of first line,
    // the NUL and 7 bytes of "2:Sheet" make 18. The literal is split so that the 2 is not read as
    // part of the octal escape.
    QTest::newRow("text ends at NUL") << QByteArray("1:Flatbed\n\0"
                                                    "2:Sheet\n",
                                                    18)
                                      << QStringList{"1:Flatbed"};
    QTest::newRow("UTF-8") << QByteArray("1:Scanner \xc3\xa9t\xc3\xa9\n")
                           << QStringList{QString::fromUtf8("1:Scanner \xc3\xa9t\xc3\xa9")};
}

void TestScanManager::listingParser()
{
    QFETCH(QByteArray, output);
    QFETCH(QStringList, devices);
    ScanSandbox sandbox;
    sandbox.useFakeHelper(printing(output));
    ScanManager manager;
    QSignalSpy finished(&manager, &ScanManager::listFinished);
    manager.listDevices();
    QVERIFY(finished.wait(10000));
    QCOMPARE(manager.devices(), devices);
}

void TestScanManager::secondListingStartsEmpty()
{
    ScanSandbox sandbox;
    // First run prints two sources, every later run one.
    const QByteArray seen = shellQuoted(sandbox.workFile("seen"));
    // The marker file has an absolute path because each run gets a new folder of its own, where a
    // relative one would not be found again.
    sandbox.useFakeHelper("if [ -e " + seen + " ]; then " + printing("1:Camera\n") +
                          "; else touch " + seen + "; " + printing("1:Flatbed\n2:Sheet feeder\n") +
                          "; fi");
    ScanManager manager;
    QSignalSpy finished(&manager, &ScanManager::listFinished);
    manager.listDevices();
    QVERIFY(finished.wait(10000));
    QCOMPARE(manager.devices().size(), 2);
    // listFinished can arrive with the run still counted as going, and a listing asked for then
    // would be refused.
    QTRY_VERIFY(!manager.isRunning());
    manager.listDevices();
    QVERIFY(finished.wait(10000));
    QCOMPARE(manager.devices(), QStringList{"1:Camera"});
}

void TestScanManager::helperArguments_data()
{
    QTest::addColumn<bool>("listing");
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("arguments");
    QTest::newRow("listing") << true << 0 << "cdsm|lds|q|";
    QTest::newRow("scan before a source was chosen") << false << 0 << "cdsm|cds1|scan|q|";
    QTest::newRow("scan from the second source") << false << 2 << "cdsm|cds2|scan|q|";
    QTest::newRow("scan from source twelve") << false << 12 << "cdsm|cds12|scan|q|";
}

void TestScanManager::helperArguments()
{
    QFETCH(bool, listing);
    QFETCH(int, device);
    QFETCH(QString, arguments);
    ScanSandbox sandbox;
    sandbox.useFakeHelper(loggingArguments(sandbox.workFile("runs.txt")));
    ScanManager manager;
    QSignalSpy finished(&manager,
                        listing ? &ScanManager::listFinished : &ScanManager::scanFinished);
    // Device 0 in the table means that setDevice() is not called, which tests the manager's own
    // default, source 1.
    if (device)
        manager.setDevice(device);
    listing ? manager.listDevices() : manager.scan();
    QVERIFY(finished.wait(10000));
    QCOMPARE(QString(ScanSandbox::readFile(sandbox.workFile("runs.txt"))).trimmed(), arguments);
}

void TestScanManager::secondRunIsRefusedWhileOneIsGoing()
{
    ScanSandbox sandbox;
    sandbox.useFakeHelper(loggingArguments(sandbox.workFile("runs.txt")) + "\n" +
                          printing("1:Flatbed\n"));
    ScanManager manager;
    QSignalSpy listed(&manager, &ScanManager::listFinished);
    QSignalSpy scanned(&manager, &ScanManager::scanFinished);
    manager.listDevices();
    // True before the event loop has turned, so the two calls below meet a run in progress.
    QVERIFY(manager.isRunning());
    manager.scan();
    manager.listDevices();
    QVERIFY(listed.wait(10000));
    QTRY_VERIFY(!manager.isRunning());
    // A run that had been let through would have a process of its own; once every process the
    // manager made has ended and gone, no signal of a run can come any more.
    QTRY_VERIFY_WITH_TIMEOUT(manager.findChildren<QProcess *>().isEmpty(), 30000);
    QCOMPARE(listed.size(), 1);
    QCOMPARE(scanned.size(), 0);
    QCOMPARE(manager.devices(), QStringList{"1:Flatbed"});
    QCOMPARE(QString(ScanSandbox::readFile(sandbox.workFile("runs.txt"))).trimmed(),
             QString("cdsm|lds|q|"));

    // Once the run has ended, the next one goes ahead.
    manager.scan();
    QVERIFY(scanned.wait(10000));
}

void TestScanManager::missingHelperIsReported()
{
    ScanSandbox sandbox;
    sandbox.hideHelper();
    ScanManager manager;
    QSignalSpy failed(&manager, &ScanManager::helperFailed);
    QSignalSpy scanned(&manager, &ScanManager::scanFinished);
    manager.scan();
    QVERIFY(failed.wait(10000));
    // The signal's first argument is the message, which must name the program that could not be
    // started.
    QVERIFY(failed.first().first().toString().contains("ScanImage.exe"));
    QVERIFY(!manager.isRunning());
    QCOMPARE(scanned.size(), 0);

    // A failed start does not block later runs.
    sandbox.useFakeHelper(printing("1:Flatbed\n"));
    // The same manager is used again with a changed PATH, which shows that the helper is looked up
    // anew for the run.
    QSignalSpy listed(&manager, &ScanManager::listFinished);
    manager.listDevices();
    QVERIFY(listed.wait(10000));
    QCOMPARE(manager.devices(), QStringList{"1:Flatbed"});
}

void TestScanManager::errorOutputGoesToTheHandler()
{
    ScanSandbox sandbox;
    // The angle brackets would be lost if the text were handled as markup. The expected text also
    // lacks the newline that echo adds.
    sandbox.useFakeHelper(printing("1:Flatbed\n") + "\necho 'lamp <warming> up' >&2");
    DialogWatcher watcher;
    ScanManager manager;
    // The handler gets the helper's words, to show in its one message.
    QString seenByHandler;
    connect(&manager, &ScanManager::listFinished, [&] { seenByHandler = manager.errorText(); });
    QSignalSpy listed(&manager, &ScanManager::listFinished);
    manager.listDevices();
    QVERIFY(listed.wait(10000));
    QTRY_VERIFY(!manager.isRunning());
    QCOMPARE(seenByHandler, QString("lamp <warming> up"));
    QVERIFY(watcher.errorMessages.isEmpty());
}

void TestScanManager::listsSaneTestDevices()
{
    ScanSandbox sandbox("number_of_devices 3\n");
    ScanManager manager;
    QSignalSpy listed(&manager, &ScanManager::listFinished);
    manager.listDevices();
    QVERIFY(listed.wait(10000));
    QCOMPARE(listed.first().at(1).value<QProcess::ExitStatus>(), QProcess::NormalExit);
    // The manager's numbers start at 1 and SANE's test devices at 0, so entry 1 is test:0.
    QCOMPARE(manager.devices(),
             (QStringList{"1:Noname frontend-tester (test:0)", "2:Noname frontend-tester (test:1)",
                          "3:Noname frontend-tester (test:2)"}));
}

void TestScanManager::scanWritesTheResultFile()
{
    ScanSandbox sandbox;
    ScanManager manager;
    manager.setDevice(2);
    QSignalSpy scanned(&manager, &ScanManager::scanFinished);
    // The picture is there while the end of the run is handled, and goes with the folder after.
    QImage picture;
    QString folder;
    // The picture has to be loaded inside the handler: by the time the run is over, the folder is
    // deleted and workFolder() is null.
    connect(&manager, &ScanManager::scanFinished, [&] {
        folder = manager.workFolder()->path();
        picture = QImage(QDir(folder).filePath(ScanManager::resultFileName()));
    });
    manager.scan();
    QVERIFY(scanned.wait(10000));
    QCOMPARE(scanned.first().at(1).value<QProcess::ExitStatus>(), QProcess::NormalExit);
    // 80 x 100 mm at 150 dpi: 80 / 25.4 * 150 is 472.4 and 100 / 25.4 * 150 is 590.6, both cut to
    // whole pixels.
    QCOMPARE(picture.size(), QSize(472, 590));
    QTRY_VERIFY(!manager.isRunning());
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!manager.workFolder());
    QVERIFY(!QFileInfo::exists(sandbox.workFile("FROM_SCANNER.bmp")));
}

void TestScanManager::helperRunsInAPrivateFolder_data()
{
    QTest::addColumn<bool>("listing");
    QTest::newRow("listing") << true;
    QTest::newRow("scan") << false;
}

void TestScanManager::helperRunsInAPrivateFolder()
{
    QFETCH(bool, listing);
    ScanSandbox sandbox;
    const QByteArray log = shellQuoted(sandbox.workFile("folder.txt"));
    // pwd -P resolves symbolic links, to match canonicalPath() below. The first redirection
    // empties the log and the second appends, so one run leaves exactly two lines.
    sandbox.useFakeHelper("pwd -P > " + log + "; stat -c %a . >> " + log);
    ScanManager manager;
    QSignalSpy finished(&manager,
                        listing ? &ScanManager::listFinished : &ScanManager::scanFinished);
    listing ? manager.listDevices() : manager.scan();
    QVERIFY(finished.wait(10000));
    QTRY_VERIFY(!manager.isRunning());
    const QStringList lines = QString(ScanSandbox::readFile(sandbox.workFile("folder.txt")))
                                  .split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.first() != QDir::current().canonicalPath());
    // Mode 700 lets only the owner enter, list or change the folder.
    QCOMPARE(lines.last(), QString("700"));
    // Removed once the run has been handled.
    QVERIFY(!QFileInfo::exists(lines.first()));
}

void TestScanManager::helperThatNeverEndsIsStopped_data()
{
    QTest::addColumn<bool>("listing");
    QTest::addColumn<ScanManager::Stop>("reason");
    QTest::newRow("listing times out") << true << ScanManager::Stop::TimedOut;
    QTest::newRow("scan times out") << false << ScanManager::Stop::TimedOut;
    QTest::newRow("scan cancelled") << false << ScanManager::Stop::Cancelled;
}

void TestScanManager::helperThatNeverEndsIsStopped()
{
    QFETCH(bool, listing);
    QFETCH(ScanManager::Stop, reason);
    ScanSandbox sandbox;
    sandbox.useFakeHelper(sleepingForever);
    ScanManager manager;
    QCOMPARE(manager.timeout(), 120 * 1000);
    // When cancelling is tested, the limit is far beyond the 300 ms at which cancel() comes, so
    // the timeout cannot be what ends the run.
    manager.setTimeout(reason == ScanManager::Stop::TimedOut ? 300 : 60 * 1000);
    QSignalSpy finished(&manager,
                        listing ? &ScanManager::listFinished : &ScanManager::scanFinished);
    ScanManager::Stop reasonAtEnd = ScanManager::Stop::None;
    connect(&manager, listing ? &ScanManager::listFinished : &ScanManager::scanFinished,
            [&] { reasonAtEnd = manager.stopReason(); });
    listing ? manager.listDevices() : manager.scan();
    if (reason == ScanManager::Stop::Cancelled)
        QTimer::singleShot(300, &manager, &ScanManager::cancel);
    QVERIFY(finished.wait(10000));
    // A stopped helper has the same exit status as one that crashed; only stopReason() tells them
    // apart.
    QCOMPARE(finished.first().at(1).value<QProcess::ExitStatus>(), QProcess::CrashExit);
    QCOMPARE(reasonAtEnd, reason);
    QTRY_VERIFY(!manager.isRunning());

    // The next run is not held up, and starts with no stop.
    sandbox.useFakeHelper(printing("1:Flatbed\n"));
    QSignalSpy listed(&manager, &ScanManager::listFinished);
    manager.listDevices();
    QVERIFY(listed.wait(10000));
    QCOMPARE(listed.first().at(1).value<QProcess::ExitStatus>(), QProcess::NormalExit);
    QCOMPARE(manager.stopReason(), ScanManager::Stop::None);
}

void TestScanManager::errorFloodKeepsItsStart()
{
    ScanSandbox sandbox;
    // Ten megabytes of "x", far more than a pipe holds, and then a normal end.
    sandbox.useFakeHelper("head -c 10485760 /dev/zero | tr '\\000' x >&2");
    ScanManager manager;
    QString shown;
    connect(&manager, &ScanManager::listFinished, [&] { shown = manager.errorText(); });
    QSignalSpy listed(&manager, &ScanManager::listFinished);
    manager.listDevices();
    QVERIFY(listed.wait(30000));
    // A normal exit shows that the manager went on reading past what it keeps; otherwise the
    // helper would block on a full pipe and never end by itself.
    QCOMPARE(listed.first().at(1).value<QProcess::ExitStatus>(), QProcess::NormalExit);
    QTRY_VERIFY(!manager.isRunning());
    // Exactly 65536, so the note added after the kept text must itself contain no "x".
    QCOMPARE(shown.count('x'), 64 * 1024);
    QVERIFY(shown.startsWith(QString(64 * 1024, 'x')));
    QVERIFY2(shown.contains("only its first 64 kB"), qPrintable(shown.right(200)));
}

// Supplies main() with a QApplication, which DialogWatcher needs for its widgets. The moc include
// belongs here because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestScanManager)
#include "tst_scanmanager.moc"
