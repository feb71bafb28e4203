// The scanning helper ScanImage.exe over SANE's "test" backend, driven the way the editor drives
// it: a program found on the PATH, command words as separate arguments.

#include "scan/ScanTestSupport.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The starting values describe a failed run, so a helper that never started or never finished
// cannot be mistaken for a success.
struct HelperRun
{
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString output;
    QString errors;
};

// Runs the helper and collects its result. Only the bare name is given, so the PATH decides which
// program starts; a ScanSandbox must therefore exist first, as it sets the PATH, the SANE
// configuration and the working folder that the helper inherits. A run that does not finish within
// 30 seconds returns the failure defaults.
static HelperRun runHelper(const QStringList &arguments)
{
    HelperRun run;
    QProcess process;
    process.start("ScanImage.exe", arguments);
    if (!process.waitForFinished(30000))
        return run;
    run.exitCode = process.exitCode();
    run.exitStatus = process.exitStatus();
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

class TestScanHelper : public QObject
{
    Q_OBJECT
private slots:
    void listsSourcesInSaneOrder();
    void listsNothingWithoutDevices();
    void scansPicture_data();
    void scansPicture();
    void scansChosenSource();
    void failedScanLeavesNoPicture_data();
    void failedScanLeavesNoPicture();
    void plantedNameIsNotWrittenThrough_data();
    void plantedNameIsNotWrittenThrough();
};

void TestScanHelper::listsSourcesInSaneOrder()
{
    ScanSandbox sandbox("number_of_devices 3\n");
    const HelperRun run = runHelper({"cdsm", "lds", "q"});
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    // One line per source, numbered from 1 although SANE's own device names count from 0. The same
    // number is used later in a word such as cds1.
    QCOMPARE(run.output, QString("1:Noname frontend-tester (test:0)\n"
                                 "2:Noname frontend-tester (test:1)\n"
                                 "3:Noname frontend-tester (test:2)\n"));
    QCOMPARE(run.errors, QString());
}

void TestScanHelper::listsNothingWithoutDevices()
{
    ScanSandbox sandbox;
    // An empty dll.conf names no backend, so SANE has no devices to offer.
    sandbox.setDevices("");
    const HelperRun run = runHelper({"cdsm", "lds", "q"});
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    // The complaint belongs on the error output. The normal output is the list of sources and must
    // stay empty here.
    QCOMPARE(run.output, QString());
    QVERIFY2(run.errors.contains("no scan sources"), qPrintable(run.errors));
}

void TestScanHelper::scansPicture_data()
{
    QTest::addColumn<QByteArray>("testConf");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("whitePixel");
    QTest::addColumn<QPoint>("blackPixel");
    // The test backend's page is 80 x 100 mm; the helper scans at 150 dpi.
    const QSize page(472, 590);
    // A negative coordinate tells the test to skip that colour, for pictures that are entirely
    // black or white.
    const QPoint none(-1, -1);
    const QPoint corner(5, 5);
    QTest::newRow("backend defaults: grey, 8 bits, black")
        << QByteArray() << page << none << corner;
    QTest::newRow("grey, 1 bit, white")
        << QByteArray("depth 1\ntest-picture \"Solid white\"\n") << page << corner << none;
    QTest::newRow("grey, 1 bit, black") << QByteArray("depth 1\n") << page << none << corner;
    QTest::newRow("grey, 16 bits, white")
        << QByteArray("depth 16\ntest-picture \"Solid white\"\n") << page << corner << none;
    QTest::newRow("colour, 8 bits, white")
        << QByteArray("mode Color\ntest-picture \"Solid white\"\n") << page << corner << none;
    QTest::newRow("colour, 16 bits, white")
        << QByteArray("mode Color\ndepth 16\ntest-picture \"Solid white\"\n") << page << corner
        << none;
    QTest::newRow("colour, three passes, white")
        << QByteArray("mode Color\nthree-pass true\nthree-pass-order GBR\n"
                      "test-picture \"Solid white\"\n")
        << page << corner << none;
    // Squares of 10 mm, the top-left one white.
    QTest::newRow("grey, 1 bit, grid")
        << QByteArray("depth 1\ntest-picture \"Grid\"\n") << page << corner << QPoint(70, 5);
    // Each line loses seven pixels of the usual 472, leaving 465. The grid's squares are about 59
    // pixels wide, so x = 70 falls into the second, black one; a mistake in skipping the padding
    // would shift the rows.
    QTest::newRow("padded lines") << QByteArray("mode Color\nppl-loss 7\ntest-picture \"Grid\"\n")
                                  << QSize(465, 590) << corner << QPoint(70, 5);
    // A hand scanner is 11 cm wide and does not say its height in advance.
    QTest::newRow("hand scanner") << QByteArray("hand-scanner true\n") << QSize(649, -1) << none
                                  << corner;
}

void TestScanHelper::scansPicture()
{
    QFETCH(QByteArray, testConf);
    QFETCH(QSize, size);
    QFETCH(QPoint, whitePixel);
    QFETCH(QPoint, blackPixel);
    // Created before the helper runs, because the configuration and the working folder must be in
    // place when it starts.
    ScanSandbox sandbox(testConf);
    const HelperRun run = runHelper({"cdsm", "cds1", "scan", "q"});
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QCOMPARE(run.errors, QString());

    const QString path = sandbox.workFile("FROM_SCANNER.bmp");
    // The editor loads the file without a format hint.
    QImageReader reader(path);
    // Makes the reader go by the contents, so the suffix cannot hide a file that is not what it
    // claims to be.
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    QVERIFY2(!picture.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(picture.width(), size.width());
    // A height of -1 means that it is not known in advance, and any height above zero will do.
    if (size.height() > 0)
        QCOMPARE(picture.height(), size.height());
    else
        QVERIFY(picture.height() > 0);
    if (whitePixel.x() >= 0)
        QCOMPARE(picture.pixel(whitePixel), qRgb(255, 255, 255));
    if (blackPixel.x() >= 0)
        QCOMPARE(picture.pixel(blackPixel), qRgb(0, 0, 0));
    // The picture is built under the .part name, which must be gone once the finished file is
    // there.
    QVERIFY(!QFileInfo::exists(sandbox.workFile("FROM_SCANNER.bmp.part")));
    // Readable by the user alone.
    QCOMPARE(QFileInfo(path).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
}

void TestScanHelper::scansChosenSource()
{
    // Solid white differs from the black of the backend's default picture, so the pixel check
    // shows that this configuration reached the scan.
    ScanSandbox sandbox("test-picture \"Solid white\"\n");
    const HelperRun run = runHelper({"cdsm", "cds2", "scan", "q"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QImage(sandbox.workFile("FROM_SCANNER.bmp")).pixel(0, 0), qRgb(255, 255, 255));
}

void TestScanHelper::failedScanLeavesNoPicture_data()
{
    QTest::addColumn<QByteArray>("testConf");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // The default configuration offers two sources: cds2 works in the test above, and cds3 is the
    // first number past the end.
    QTest::newRow("source beyond the list")
        << QByteArray() << QStringList{"cdsm", "cds3", "scan", "q"} << "no scan source 3";
    QTest::newRow("source zero") << QByteArray() << QStringList{"cdsm", "cds0", "scan", "q"}
                                 << "does not name a source";
    // The whole text is a single argument. If it ever went through a shell, the second command
    // would leave a file called pwned, which the test looks for.
    QTest::newRow("source not a number")
        << QByteArray() << QStringList{"cdsm", "cds1;touch pwned", "scan", "q"}
        << "does not name a source";
    QTest::newRow("unknown word") << QByteArray() << QStringList{"cdsm", "frobnicate", "scan", "q"}
                                  << "unknown command word";
    // The status is returned when the picture data is read, so this failure comes after scanning
    // has begun. It checks that an unfinished file is cleared away too, where the other rows fail
    // before any data arrives.
    QTest::newRow("scanner jams") << QByteArray("read-status-code \"SANE_STATUS_JAMMED\"\n")
                                  << QStringList{"cdsm", "cds1", "scan", "q"} << "jammed";
}

void TestScanHelper::failedScanLeavesNoPicture()
{
    QFETCH(QByteArray, testConf);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    ScanSandbox sandbox(testConf);
    // A picture from an earlier run must not pass for the result of this one.
    ScanSandbox::writeFile(sandbox.workFile("FROM_SCANNER.bmp"), "old picture");
    const HelperRun run = runHelper(arguments);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    // The old picture planted above must be gone as well, even though this run produced nothing to
    // replace it.
    QVERIFY(!QFileInfo::exists(sandbox.workFile("FROM_SCANNER.bmp")));
    QVERIFY(!QFileInfo::exists(sandbox.workFile("FROM_SCANNER.bmp.part")));
    QVERIFY(!QFileInfo::exists(sandbox.workFile("pwned")));
}

void TestScanHelper::plantedNameIsNotWrittenThrough_data()
{
    QTest::addColumn<QString>("planted");
    QTest::newRow("link to a file of the user's") << "link to file";
    QTest::newRow("link to a name that does not exist yet") << "dangling link";
    QTest::newRow("file already there") << "file";
}

// Puts something under the helper's temporary name before it runs. The helper must refuse to start
// writing there, whatever it finds, and must leave the planted thing as it was.
void TestScanHelper::plantedNameIsNotWrittenThrough()
{
    QFETCH(QString, planted);
    ScanSandbox sandbox("test-picture \"Solid white\"\n");
    // A separate folder, so that the links lead out of the helper's working folder.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("target");
    const QString part = sandbox.workFile("FROM_SCANNER.bmp.part");
    // The target is created for this row only. In the dangling row the link is made all the same
    // but leads to a name that does not exist.
    if (planted == "link to file")
        ScanSandbox::writeFile(target, "the user's own file");
    if (planted == "file")
        ScanSandbox::writeFile(part, "planted");
    else
        QVERIFY(QFile::link(target, part));

    const HelperRun run = runHelper({"cdsm", "cds1", "scan", "q"});
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    // The message names the temporary file, which shows that the run failed on creating it and not
    // on the scan.
    QVERIFY2(run.errors.contains("cannot create FROM_SCANNER.bmp.part"), qPrintable(run.errors));
    QVERIFY(!QFileInfo::exists(sandbox.workFile("FROM_SCANNER.bmp")));
    // Each row checks the harm it could have suffered: a linked file overwritten, a new file
    // created through the dangling link, or a plain file replaced.
    if (planted == "link to file")
        QCOMPARE(ScanSandbox::readFile(target), QByteArray("the user's own file"));
    else if (planted == "dangling link")
        QVERIFY(!QFileInfo::exists(target));
    else
        QCOMPARE(ScanSandbox::readFile(part), QByteArray("planted"));
}

QTEST_MAIN(TestScanHelper)
#include "tst_scanhelper.moc"
