// A decoder that cannot be confined decodes nothing: each open is refused with the reason, and the
// editor says it once a run, plainly. The decoders here are scripts that report, as the real one
// does, which wall would not stand.

#include "DialogDriver.h"
#include "MainWindow.h"
#include "SandboxedDecoder.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestUnconfinedDecoder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nothingIsDecoded_data();
    void nothingIsDecoded();
    void theUserIsToldOnce();

private:
    // A decoder reporting `outcome` (a Sandbox::Outcome) as the real one does, then ending.
    QString unconfinedDecoder(int outcome);
    SandboxedDecoder::Outcome decodeWith(const QString &program);

    QTemporaryDir dir;
    QString image;
};

void TestUnconfinedDecoder::initTestCase()
{
    QVERIFY(dir.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("CanvaroTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_unconfineddecoder"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    image = dir.filePath(QStringLiteral("picture.png"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(image));
}

QString TestUnconfinedDecoder::unconfinedDecoder(int outcome)
{
    const QString path = dir.filePath(QStringLiteral("unconfined-%1").arg(outcome));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    script.write(QStringLiteral("#!/bin/sh\nprintf 'U\\00%1' >&3\nexit %2\n")
                     .arg(outcome)
                     .arg(3 + outcome)
                     .toLatin1());
    script.close();
    chmod(QFile::encodeName(path).constData(), 0700);
    return path;
}

SandboxedDecoder::Outcome TestUnconfinedDecoder::decodeWith(const QString &program)
{
    SandboxedDecoder::Request request;
    request.program = program;
    request.maximumSide = 1000;
    request.maximumPixels = 1000000;
    const int fd = open(QFile::encodeName(image).constData(), O_RDONLY | O_CLOEXEC);
    const SandboxedDecoder::Outcome outcome = SandboxedDecoder::decode(fd, request);
    close(fd);
    return outcome;
}

void TestUnconfinedDecoder::nothingIsDecoded_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("reason");
    // The decoder program itself, on a kernel that refuses its filter (0: no script).
    QTest::newRow("the decoder where seccomp is refused") << 0 << "seccomp";
    QTest::newRow("privileges kept") << 1 << "gain privileges";
    QTest::newRow("capabilities kept") << 2 << "administrator rights";
    QTest::newRow("no system call filter") << 3 << "seccomp";
    QTest::newRow("a file still reachable") << 4 << "could still open files";
}

void TestUnconfinedDecoder::nothingIsDecoded()
{
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    const SandboxedDecoder::Outcome decoded = decodeWith(
        outcome ? unconfinedDecoder(outcome)
                : QStringLiteral(CANVARO_BINARY_DIR "/canvaro-decoder-probe-without-seccomp"));
    QCOMPARE(int(decoded.failure), int(SandboxedDecoder::Unconfined));
    QCOMPARE(int(decoded.status), int(ImageDecoder::Refused));
    QVERIFY(decoded.image.isNull());
    const QString text = ImageDecoder::text(decoded.messages);
    QVERIFY2(text.startsWith(QLatin1String("Images cannot be opened safely on this system")) &&
                 text.contains(reason),
             qPrintable(text));
}

void TestUnconfinedDecoder::theUserIsToldOnce()
{
    MainWindow window;
    DialogDriver driver;
    for (int attempt = 0; attempt < 3; ++attempt) {
        QCOMPARE(int(decodeWith(unconfinedDecoder(3)).failure), int(SandboxedDecoder::Unconfined));
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(driver.seen, QStringList{QStringLiteral("QMessageBox: Error")});
    // The reason of the first refusal in this program, whichever test function met it.
    const QString told = driver.texts.first();
    QVERIFY2(told.startsWith(QLatin1String("Images cannot be opened safely on this system")) &&
                 !told.section(QLatin1Char('\n'), 1).trimmed().isEmpty(),
             qPrintable(told));
    // Nothing more to say after a further refusal.
    decodeWith(unconfinedDecoder(3));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(driver.seen.size(), 1);
}

QTEST_MAIN(TestUnconfinedDecoder)
#include "tst_unconfineddecoder.moc"
