#include "scan/ScanTestSupport.h"

#include "ScanManager.h"

#include <QSignalSpy>
#include <QtTest>

// Lets a stand-in helper print exactly the given bytes.
static QByteArray printing(const QByteArray &output)
{
    QByteArray escaped;
    for (char c : output)
        escaped +=
            "\\" + QByteArray::number(static_cast<unsigned char>(c), 8).rightJustified(4, '0');
    return "printf '%b' '" + escaped + "'";
}

// Records the arguments of every run, one line per run, words separated by "|".
static const QByteArray loggingArguments =
    "line=\"\"; for a in \"$@\"; do line=\"$line$a|\"; done; echo \"$line\" >> runs.txt";

class TestScanManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<QProcess::ExitStatus>(); }
    void listingParser_data();
    void listingParser();
    void secondListingStartsEmpty();
    void helperArguments_data();
    void helperArguments();
    void secondRunIsRefusedWhileOneIsGoing();
    void missingHelperIsReported();
    void errorOutputIsShownAfterTheRun();
    void listsSaneTestDevices();
    void scanWritesTheResultFile();
};

void TestScanManager::listingParser_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("devices");
    QTest::newRow("two lines") << QByteArray("1:Flatbed\n2:Sheet feeder\n")
                               << QStringList{"1:Flatbed", "2:Sheet feeder"};
    QTest::newRow("carriage return stays") << QByteArray("1:Flatbed\r\n2:Sheet feeder\r\n")
                                           << QStringList{"1:Flatbed\r", "2:Sheet feeder\r"};
    QTest::newRow("two digits") << QByteArray("10:Film unit\n") << QStringList{"0:Film unit"};
    QTest::newRow("no digit and colon")
        << QByteArray("warming up\n:Flatbed\nA:Sheet\n1 :spaced\n") << QStringList{};
    QTest::newRow("noise around entries")
        << QByteArray("warming up\n1:Flatbed (usb:1:2)\n") << QStringList{"1:Flatbed (usb:1:2)"};
    QTest::newRow("last line unterminated") << QByteArray("1:Flatbed") << QStringList{"1:Flatbed"};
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
    sandbox.useFakeHelper("if [ -e seen ]; then " + printing("1:Camera\n") + "; else touch seen; " +
                          printing("1:Flatbed\n2:Sheet feeder\n") + "; fi");
    ScanManager manager;
    QSignalSpy finished(&manager, &ScanManager::listFinished);
    manager.listDevices();
    QVERIFY(finished.wait(10000));
    QCOMPARE(manager.devices().size(), 2);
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
    sandbox.useFakeHelper(loggingArguments);
    ScanManager manager;
    QSignalSpy finished(&manager,
                        listing ? &ScanManager::listFinished : &ScanManager::scanFinished);
    if (device)
        manager.setDevice(device);
    listing ? manager.listDevices() : manager.scan();
    QVERIFY(finished.wait(10000));
    QCOMPARE(QString(ScanSandbox::readFile("runs.txt")).trimmed(), arguments);
}

void TestScanManager::secondRunIsRefusedWhileOneIsGoing()
{
    ScanSandbox sandbox;
    sandbox.useFakeHelper(loggingArguments + "\n" + printing("1:Flatbed\n"));
    ScanManager manager;
    QSignalSpy listed(&manager, &ScanManager::listFinished);
    QSignalSpy scanned(&manager, &ScanManager::scanFinished);
    manager.listDevices();
    QVERIFY(manager.isRunning());
    manager.scan();
    manager.listDevices();
    QVERIFY(listed.wait(10000));
    QTRY_VERIFY(!manager.isRunning());
    QTest::qWait(200);
    QCOMPARE(listed.size(), 1);
    QCOMPARE(scanned.size(), 0);
    QCOMPARE(manager.devices(), QStringList{"1:Flatbed"});
    QCOMPARE(QString(ScanSandbox::readFile("runs.txt")).trimmed(), QString("cdsm|lds|q|"));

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
    QVERIFY(failed.first().first().toString().contains("ScanImage.exe"));
    QVERIFY(!manager.isRunning());
    QCOMPARE(scanned.size(), 0);

    // A failed start does not block later runs.
    sandbox.useFakeHelper(printing("1:Flatbed\n"));
    QSignalSpy listed(&manager, &ScanManager::listFinished);
    manager.listDevices();
    QVERIFY(listed.wait(10000));
    QCOMPARE(manager.devices(), QStringList{"1:Flatbed"});
}

void TestScanManager::errorOutputIsShownAfterTheRun()
{
    ScanSandbox sandbox;
    sandbox.useFakeHelper(printing("1:Flatbed\n") + "\necho 'lamp <warming> up' >&2");
    DialogWatcher watcher;
    ScanManager manager;
    int shownBeforeHandler = -1;
    connect(&manager, &ScanManager::listFinished,
            [&] { shownBeforeHandler = watcher.errorMessages.size(); });
    QSignalSpy listed(&manager, &ScanManager::listFinished);
    manager.listDevices();
    QVERIFY(listed.wait(10000));
    QTRY_VERIFY(!manager.isRunning());
    QCOMPARE(shownBeforeHandler, 0);
    QCOMPARE(watcher.errorMessages.size(), 1);
    QCOMPARE(watcher.errorMessages.first().trimmed(), QString("lamp <warming> up"));
}

void TestScanManager::listsSaneTestDevices()
{
    ScanSandbox sandbox("number_of_devices 3\n");
    ScanManager manager;
    QSignalSpy listed(&manager, &ScanManager::listFinished);
    manager.listDevices();
    QVERIFY(listed.wait(10000));
    QCOMPARE(listed.first().at(1).value<QProcess::ExitStatus>(), QProcess::NormalExit);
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
    manager.scan();
    QVERIFY(scanned.wait(10000));
    QCOMPARE(scanned.first().at(1).value<QProcess::ExitStatus>(), QProcess::NormalExit);
    QVERIFY(!QImage(sandbox.workFile("FROM_SCANNER.bmp")).isNull());
}

QTEST_MAIN(TestScanManager)
#include "tst_scanmanager.moc"
