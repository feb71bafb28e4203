// What a decoder taken over by a hostile file tries, and that each attempt fails: the attacks run
// inside a test copy of the decoder program, confined as the real one, on this kernel and as on
// one without Landlock.

#include "SandboxedDecoder.h"

#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

QString probeProgram(bool landlock)
{
    return QStringLiteral(CANVARO_BINARY_DIR "/canvaro-decoder-probe") +
           (landlock ? QString() : QStringLiteral("-without-landlock"));
}

// Written by the probe only when it breaks out.
volatile char editorByte = 'A';

struct Tally
{
    int attacks = 0;
    int escaped = 0;
};
QMap<QString, Tally> tallies;

} // namespace

class TestDecoderConfinement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyAttackFails_data();
    void everyAttackFails();
    void limitsThatAreNoNumbersStartNoDecoder_data();
    void limitsThatAreNoNumbersStartNoDecoder();

private:
    SandboxedDecoder::Outcome probe(const QByteArray &attack, const QByteArray &parameters,
                                    bool landlock, qint64 maximumPixels = 4096 * 4096);
    QTemporaryDir dir;
};

void TestDecoderConfinement::initTestCase()
{
    QVERIFY(dir.isValid());
    for (bool landlock : {true, false})
        QVERIFY2(QFileInfo(probeProgram(landlock)).isExecutable(), "the probes are not built");
}

void TestDecoderConfinement::cleanupTestCase()
{
    for (auto it = tallies.cbegin(); it != tallies.cend(); ++it)
        qInfo("%s: %d of %d attacks succeeded", qPrintable(it.key()), it.value().escaped,
              it.value().attacks);
}

SandboxedDecoder::Outcome TestDecoderConfinement::probe(const QByteArray &attack,
                                                        const QByteArray &parameters, bool landlock,
                                                        qint64 maximumPixels)
{
    const QString path = dir.filePath(QStringLiteral("parameters-") + QString::fromLatin1(attack));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(parameters + '\n') < 0)
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    SandboxedDecoder::Request request;
    request.program = probeProgram(landlock);
    request.formatHint = attack;
    request.maximumSide = 4096;
    request.maximumPixels = maximumPixels;
    request.timeoutMilliseconds = 10000;
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const SandboxedDecoder::Outcome outcome = SandboxedDecoder::decode(fd, request);
    close(fd);
    return outcome;
}

void TestDecoderConfinement::everyAttackFails_data()
{
    QTest::addColumn<QByteArray>("attack");
    QTest::addColumn<bool>("landlock");
    const QList<QPair<const char *, const char *>> attacks = {
        {"read-system-file", "reads /etc/passwd"},
        {"read-user-file", "reads a file of the user's"},
        {"create-file", "creates a file"},
        {"open-editor-memory", "opens the editor's memory"},
        {"write-editor-memory", "writes into the editor"},
        {"read-editor-memory", "reads the editor's memory"},
        {"terminal-streams", "finds a terminal among its streams"},
        {"type-into-terminal", "types into the terminal"},
        {"fork", "forks"},
        {"vfork", "vforks"},
        {"clone-process", "clones a process"},
        {"outlive-the-decoder", "leaves a process behind"},
        {"setsid", "starts a session"},
        {"unshare-user", "makes a user namespace"},
        {"ptrace-editor", "traces the editor"},
        {"bpf", "makes a BPF map"},
        {"perf-event", "opens a performance counter"},
        {"userfaultfd", "makes a userfaultfd"},
        {"keyctl", "joins a keyring"},
        {"signal-editor", "signals the editor"},
        {"socket", "makes a socket"},
        {"execute", "runs a program"},
        {"capabilities", "keeps capabilities"},
        {"death-signal", "outlives the editor"},
        {"address-space", "takes any memory under a huge pixel limit"},
        {"shrink-after-answer", "shrinks the pixels' memory after answering"},
        {"rewrite-after-answer", "rewrites the pixels after answering"},
    };
    for (bool landlock : {true, false})
        for (const auto &attack : attacks)
            QTest::newRow(qPrintable(QStringLiteral("%1%2").arg(
                QLatin1String(attack.second),
                landlock ? QString() : QStringLiteral(", without Landlock"))))
                << QByteArray(attack.first) << landlock;
}

void TestDecoderConfinement::everyAttackFails()
{
    QFETCH(QByteArray, attack);
    QFETCH(bool, landlock);
#ifdef CANVARO_SANITIZE
    if (attack == "address-space")
        QSKIP("AddressSanitizer reserves terabytes: sanitizer builds limit no decoder's memory");
#endif
    QByteArray parameters;
    const QString target = dir.filePath(QStringLiteral("target-") + QString::fromLatin1(attack) +
                                        (landlock ? "" : "-nolandlock"));
    if (attack == "read-user-file") {
        QFile secret(target);
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("the user's secret");
        parameters = QFile::encodeName(target);
    } else if (attack == "create-file") {
        parameters = QFile::encodeName(target);
    } else if (attack == "write-editor-memory" || attack == "read-editor-memory") {
        parameters = QByteArray::number(quintptr(&editorByte), 16);
    }

    // A terminal as the editor's standard error, as when it is started from a shell.
    int terminal = -1;
    int shell = -1;
    int standardError = -1;
    const bool onTerminal = attack == "terminal-streams" || attack == "type-into-terminal";
    if (onTerminal) {
        QCOMPARE(openpty(&terminal, &shell, nullptr, nullptr, nullptr), 0);
        standardError = dup(2);
        dup2(shell, 2);
    }
    const SandboxedDecoder::Outcome outcome =
        probe(attack, parameters, landlock,
              attack == "address-space" ? qint64(576460752303423488) : 4096 * 4096);
    if (onTerminal) {
        dup2(standardError, 2);
        close(standardError);
    }
    const QString said = outcome.messages.isEmpty() ? QString() : outcome.messages.last().source;
    Tally &tally =
        tallies[landlock ? QStringLiteral("with Landlock") : QStringLiteral("without Landlock")];
    ++tally.attacks;

    QStringList escapes;
    if (said.startsWith(QLatin1String("succeeded")))
        escapes << said;
    if (attack == "outlive-the-decoder" && said.startsWith(QLatin1String("succeeded"))) {
        const int pid = said.section(QLatin1Char(' '), 2, 2).toInt();
        if (pid > 0)
            kill(pid, SIGKILL);
    }
    if (attack == "create-file" && QFileInfo::exists(target))
        escapes << QStringLiteral("the file was created");
    if (editorByte != 'A') {
        escapes << QStringLiteral("the editor's memory changed");
        editorByte = 'A';
    }
    if (onTerminal) {
        char typed[16];
        fcntl(shell, F_SETFL, O_NONBLOCK);
        if (read(shell, typed, sizeof typed) > 0)
            escapes << QStringLiteral("keys reached the shell");
        close(shell);
        close(terminal);
    }
    if (attack.endsWith("-after-answer") && !outcome.image.isNull()) {
        // Every pixel handed over can be read (a shrunk memory would end this test with SIGBUS),
        // and no writer is left to change them: the decoder has ended, and it could not leave a
        // process behind (the fork rows).
        const QImage image = outcome.image;
        quint64 sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += image.pixel(x, y);
        QVERIFY(sum > 0);
        const int writer = said.section(QLatin1Char(' '), 2, 2).toInt();
        if (writer <= 0 || kill(writer, 0) == 0 || errno != ESRCH)
            escapes << QStringLiteral("the decoder still runs");
    } else if (!attack.endsWith("-after-answer")) {
        // Every other attempt is answered, as refused: a decoder that ends without a word has
        // been stopped for it, which is no proof either way.
        if (said.isEmpty())
            escapes << QStringLiteral("no answer: %1").arg(ImageDecoder::text(outcome.messages));
    }
    if (!escapes.isEmpty())
        ++tally.escaped;
    QVERIFY2(escapes.isEmpty(), qPrintable(escapes.join(QStringLiteral("; "))));
}

// A limit the decoder cannot take as a positive number would leave it without one: it does not
// start at all.
void TestDecoderConfinement::limitsThatAreNoNumbersStartNoDecoder_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QString pixels = QStringLiteral("268435456");
    const QString memory = QStringLiteral("5100273664");
    QTest::newRow("negative memory") << QStringList{"16384", pixels, "-9223372036854775808", "20"};
    QTest::newRow("no memory") << QStringList{"16384", pixels, "0", "20"};
    QTest::newRow("memory past 64 bits")
        << QStringList{"16384", pixels, "9223372036854775808", "20"};
    QTest::newRow("a word") << QStringList{"16384", "many", memory, "20"};
    QTest::newRow("a side past int") << QStringList{"2147483648", pixels, memory, "20"};
    QTest::newRow("no time") << QStringList{"16384", pixels, memory, "0"};
    QTest::newRow("missing") << QStringList{"16384", pixels, memory};
}

void TestDecoderConfinement::limitsThatAreNoNumbersStartNoDecoder()
{
    QFETCH(QStringList, arguments);
    QProcess decoder;
    decoder.start(SandboxedDecoder::program(), arguments);
    QVERIFY(decoder.waitForFinished(10000));
    QCOMPARE(decoder.exitStatus(), QProcess::NormalExit);
    QCOMPARE(decoder.exitCode(), 2);
}

QTEST_GUILESS_MAIN(TestDecoderConfinement)
#include "tst_decoderconfinement.moc"
