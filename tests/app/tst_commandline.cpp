// The command line: --help, --version and the images to open, as paths or file:// URLs.

#include "CommandLine.h"
#include "LocalPath.h"
#include "OperationRegistry.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Checks the command line at two levels. Path resolution and the search for options that only
// print text are called directly with table rows, while printing and opening are checked on the
// built program, run as a child process. Both levels share one temporary folder of small pictures
// that is filled before the first test, and the child runs are judged by what they print or by the
// settings file they write.
const QString editor = QStringLiteral(CANVARO_BINARY_DIR "/canvaro-studio");
}

// QtTest runs initTestCase() first and cleanupTestCase() last. A slot ending in _data fills the
// table for the slot of the same name just before that one runs, so the rows can already use the
// paths set up here.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void imagePaths_data();
    void imagePaths();
    void textOnlyOptions_data();
    void textOnlyOptions();
    void versionAndHelpNeedNoDisplay();
    void operationsAreListedWithoutADisplay();
    void editorOpensWhatItIsGiven_data();
    void editorOpensWhatItIsGiven();

private:
    QTemporaryDir folder;
    QString picture;
    // Holds a space and a '#', which a URL must escape: a bare '#' would start the fragment and
    // cut the path short.
    QString spaced;
    // A name whose bytes are not UTF-8, as a file system may hold them.
    QByteArray latin1Name;
};

// Makes three copies of one picture. The one with raw bytes in its name is first written under a
// plain name and then renamed with the C call, which takes the bytes as they are, where Qt's file
// functions would encode a QString.
void TestCommandLine::initTestCase()
{
    picture = folder.filePath(QStringLiteral("picture.png"));
    spaced = folder.filePath(QStringLiteral("my picture #1.png"));
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(picture));
    QVERIFY(image.save(spaced, "PNG"));
    // Neither byte is valid here: 0xE9 opens a three-byte UTF-8 sequence but a space follows it,
    // and 0xFF never occurs in UTF-8.
    latin1Name = QFile::encodeName(folder.path()) + "/caf\xe9 \xff.png";
    QVERIFY(QFile::copy(picture, folder.filePath(QStringLiteral("plain.png"))));
    QVERIFY(::rename(QFile::encodeName(folder.filePath(QStringLiteral("plain.png"))).constData(),
                     latin1Name.constData()) == 0);
}

// Qt's own removal of the folder does not see a name that is not UTF-8.
void TestCommandLine::cleanupTestCase()
{
    ::unlink(latin1Name.constData());
}

void TestCommandLine::imagePaths_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");
    const QString missing = folder.filePath(QStringLiteral("missing.png"));
    const QString web = QStringLiteral("https://example.org/picture.png");
    QTest::newRow("nothing") << QStringList() << QStringList();
    QTest::newRow("an absolute path") << QStringList{picture} << QStringList{picture};
    QTest::newRow("a relative path")
        << QStringList{QStringLiteral("picture.png")} << QStringList{picture};
    QTest::newRow("a file URL") << QStringList{QUrl::fromLocalFile(picture).toString()}
                                << QStringList{picture};
    // Fully encoded, the name reads my%20picture%20%231.png, so the row passes only if the escapes
    // are decoded again.
    QTest::newRow("a file URL with escapes")
        << QStringList{QUrl::fromLocalFile(spaced).toString(QUrl::FullyEncoded)}
        << QStringList{spaced};
    // The scheme is "files", not "file", so the whole text counts as a relative file name, colon
    // included.
    QTest::newRow("a path that looks like a URL but is none")
        << QStringList{QStringLiteral("files:picture.png")}
        << QStringList{folder.filePath(QStringLiteral("files:picture.png"))};
    // Opening them is what tells the user that they are no images.
    QTest::newRow("a web URL is kept as typed") << QStringList{web} << QStringList{web};
    QTest::newRow("a missing file is kept")
        << QStringList{QStringLiteral("missing.png")} << QStringList{missing};
    QTest::newRow("every argument, in order")
        << QStringList{missing, picture, QUrl::fromLocalFile(spaced).toString()}
        << QStringList{missing, picture, spaced};
    QTest::newRow("empty arguments are dropped")
        << QStringList{QString(), picture} << QStringList{picture};
}

void TestCommandLine::imagePaths()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    const QString before = QDir::currentPath();
    // Relative arguments are resolved against the current folder. It is put back before the
    // comparison, because a failing QCOMPARE returns at once and would leave later tests in the
    // wrong folder.
    QDir::setCurrent(folder.path());
    const QStringList paths = CommandLine::imagePaths(arguments);
    QDir::setCurrent(before);
    QCOMPARE(paths, expected);
}

void TestCommandLine::textOnlyOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("textOnly");
    QTest::newRow("an image") << QStringList{QStringLiteral("a.png")} << false;
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << true;
    QTest::newRow("--list-operations") << QStringList{QStringLiteral("--list-operations")} << true;
    QTest::newRow("-h after an image")
        << QStringList{QStringLiteral("a.png"), QStringLiteral("-h")} << true;
    // After "--" whatever follows is a file name, even when it is spelled like an option.
    QTest::newRow("a file named --help after --")
        << QStringList{QStringLiteral("--"), QStringLiteral("--help")} << false;
}

void TestCommandLine::textOnlyOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, textOnly);
    // This function takes the list with the program name in front, unlike imagePaths(), which gets
    // the arguments alone.
    QCOMPARE(
        CommandLine::asksForTextOnly(QStringList{QStringLiteral("canvaro-studio")} + arguments),
        textOnly);
}

void TestCommandLine::versionAndHelpNeedNoDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // A platform inherited from the test run, such as offscreen, would let the program start
    // without a display and hide that it needs one.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The output is compared as English text, so the language settings of whoever runs the test
    // must not reach the child.
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));

    QProcess version;
    version.setProcessEnvironment(env);
    version.start(editor, {QStringLiteral("--version")});
    QVERIFY(version.waitForFinished(15000));
    QCOMPARE(version.exitCode(), 0);
    // Compares the complete output, so an extra line or a missing newline fails too.
    QCOMPARE(QString::fromUtf8(version.readAllStandardOutput()),
             QStringLiteral("Canvaro Studio 0.1.0\n"));

    QProcess help;
    help.setProcessEnvironment(env);
    help.start(editor, {QStringLiteral("--help")});
    QVERIFY(help.waitForFinished(15000));
    QCOMPARE(help.exitCode(), 0);
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    for (const char *expected : {"[options] [image...]", "--version", "--help", "image"})
        QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(text));
}

void TestCommandLine::operationsAreListedWithoutADisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess list;
    list.setProcessEnvironment(env);
    list.start(editor, {QStringLiteral("--list-operations")});
    QVERIFY(list.waitForFinished(15000));
    QCOMPARE(list.exitStatus(), QProcess::NormalExit);
    QCOMPARE(list.exitCode(), 0);
    QVERIFY2(list.readAllStandardError().isEmpty(), "nothing but the list");
    const QByteArray output = list.readAllStandardOutput();
    QVERIFY(output.endsWith('\n'));
    // Trimming drops the last newline, which would otherwise add an empty line to the split:
    // "a\nb\n" must give two lines, not three.
    const QList<QByteArray> lines = output.trimmed().split('\n');
    QCOMPARE(lines.size(), int(OperationRegistry::all().size()));
    QHash<QString, QJsonObject> byId;
    for (const QByteArray &line : lines) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(), line.constData());
        const QJsonObject operation = document.object();
        QVERIFY2(operation.value(QStringLiteral("parameters")).isArray(), line.constData());
        byId.insert(operation.value(QStringLiteral("id")).toString(), operation);
    }
    // A repeated id overwrites the earlier entry and leaves the hash smaller than the list, so
    // equal sizes mean that the ids are distinct.
    QCOMPARE(byId.size(), lines.size());
    const QJsonObject blur = byId.value(QStringLiteral("blur"));
    // An unknown id yields an empty object, whose parameters are empty as well. The title is what
    // proves that the entry is really there.
    QCOMPARE(blur.value(QStringLiteral("title")).toString(), QStringLiteral("Blur"));
    QVERIFY(blur.value(QStringLiteral("parameters")).toArray().isEmpty());
    const QJsonArray noise =
        byId.value(QStringLiteral("noise")).value(QStringLiteral("parameters")).toArray();
    QCOMPARE(noise.size(), 4);
    const QJsonObject amount = noise.at(2).toObject();
    QCOMPARE(amount.value(QStringLiteral("name")).toString(), QStringLiteral("amount"));
    QCOMPARE(amount.value(QStringLiteral("type")).toString(), QStringLiteral("integer"));
    QCOMPARE(amount.value(QStringLiteral("minimum")).toInt(), 0);
    QCOMPARE(amount.value(QStringLiteral("maximum")).toInt(), 100);
    QCOMPARE(amount.value(QStringLiteral("default")).toInt(), 30);
    QCOMPARE(amount.value(QStringLiteral("unit")).toString(), QStringLiteral("%"));
    const QJsonObject kind = noise.at(1).toObject();
    QCOMPARE(kind.value(QStringLiteral("choices")).toArray().size(), 5);
}

void TestCommandLine::editorOpensWhatItIsGiven_data()
{
    // Raw bytes rather than strings, so that a name that is not UTF-8 reaches the program
    // unchanged.
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("a relative path") << QByteArrayList{"picture.png"} << QStringList{picture};
    QTest::newRow("a file URL") << QByteArrayList{QUrl::fromLocalFile(spaced).toEncoded()}
                                << QStringList{spaced};
    QTest::newRow("two paths, one document each")
        << QByteArrayList{spaced.toUtf8(), "picture.png"} << QStringList{spaced, picture};
    QTest::newRow("a name that is not UTF-8")
        << QByteArrayList{latin1Name} << QStringList{LocalPath::decode(latin1Name)};
    // The slashes are left unescaped; the name itself becomes caf%E9%20%FF.png.
    QTest::newRow("a file URL of a name that is not UTF-8")
        << QByteArrayList{"file://" + latin1Name.toPercentEncoding("/")}
        << QStringList{LocalPath::decode(latin1Name)};
}

// The editor records what it opened in its recent files, oldest first; that is how the test sees
// it.
void TestCommandLine::editorOpensWhatItIsGiven()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QStringList, opened);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A fresh home starts with no recent files, so what is read later comes from this run alone.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    // Started by hand: QProcess would pass the arguments through Qt's own encoding of names.
    QByteArrayList environment;
    for (const QString &entry : env.toStringList())
        environment << QFile::encodeName(entry);
    const QByteArray program = QFile::encodeName(editor);
    const QByteArray workingFolder = QFile::encodeName(folder.path());
    // The pointers lead into the byte arrays above, which must stay alive and unchanged until
    // execve(). That call wants non-const pointers and a null entry at the end of both lists.
    std::vector<char *> argv{const_cast<char *>(program.constData())};
    for (const QByteArray &argument : arguments)
        argv.push_back(const_cast<char *>(argument.constData()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const QByteArray &entry : environment)
        envp.push_back(const_cast<char *>(entry.constData()));
    envp.push_back(nullptr);
    // The lists are built before the fork, so the child has only system calls left to make.
    const pid_t child = fork();
    if (child == 0) {
        // Changing folder in the child alone makes "picture.png" resolve there without moving the
        // test itself.
        if (chdir(workingFolder.constData()) == 0)
            execve(program.constData(), argv.data(), envp.data());
        // Reached only when chdir() or execve() failed. _exit() skips the exit handlers and static
        // destructors that the child copied from the test.
        _exit(127);
    }
    // Must come before the reaper exists: after a failed fork the pid is -1, and kill() would then
    // signal every process it may.
    QVERIFY(child > 0);
    // Ended however the test ends.
    struct Reaper
    {
        pid_t pid;
        // Runs on a failed check too, since that returns from the function. Declared after the
        // temporary home, it is destroyed first, so the editor has ended before its home is
        // removed.
        ~Reaper()
        {
            ::kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    } reaper{child};

    const QString store = home.filePath(QStringLiteral("config/Canvaro/Canvaro Studio.conf"));
    QStringList recent;
    // Each try opens the store anew to see what the editor has written by then; a missing file
    // gives an empty list and another try. Waiting for at least the expected number lets a surplus
    // entry end the wait and fail the comparison below.
    QTRY_VERIFY_WITH_TIMEOUT((recent = QSettings(store, QSettings::IniFormat)
                                           .value(QStringLiteral("RecentFiles"))
                                           .toStringList(),
                              recent.size() >= opened.size()),
                             15000);
    QCOMPARE(recent, opened);
}

// The test program itself needs no display: it runs on a QCoreApplication, and QImage works
// without a GUI application.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
