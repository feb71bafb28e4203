/*
 * Checks the settings object through one process-wide instance, through the store on disk, and
 * through what a fresh process reads. The executable plays two parts: started normally it runs the
 * test slots, and started with the child variable it prints one line of values followed by the
 * recent paths. Tests that need a particular starting state prepare a store in a folder of their
 * own, launch a child on it and compare the printed lines. The in-process tests share one instance
 * and one store, so values left by one slot are still there for the next.
 */
#include "Fixtures.h"
#include "ImageFile.h"
#include "PlantedFiles.h"
#include "Settings.h"
#include "SettingsFile.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// The store lives in a temporary folder under names of this test's own; the user's real
// preferences are never read or written. A second run of the program is this same executable
// started with CANVARO_SETTINGS_CHILD set: it prints what Settings read at its start, and with
// CANVARO_SETTINGS_WRITE set it then sets a value.

namespace {
// Must run before the first Settings::instance(), because setPath() does not affect QSettings
// objects that already exist. With these names the native user store becomes
// <folder>/CanvaroTests/tst_settings.conf, the path other tests build by hand.
void useStoreIn(const QString &folder)
{
    QCoreApplication::setOrganizationName(QStringLiteral("CanvaroTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_settings"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

// Searched for in the child's error output, so it has to match the wording of the program's
// warning exactly.
const char keptForThisRun[] = "The settings are kept for this run only";

// The child's whole job. The output is a small protocol: line one holds nine fields separated by
// spaces, and each further line is one recent path. An empty store gives "0 0 0 0 0 0 90 90 120".
// Changing the order or number of fields breaks the expected strings in the tests, and the
// autosave test picks its field by position.
int printStoredValues()
{
    // Comes before the store is touched, so that reading the settings already happens under the
    // cap.
    capChildMemory();
    useStoreIn(qEnvironmentVariable("CANVARO_SETTINGS_CHILD"));
    Settings *settings = Settings::instance();
    QTextStream out(stdout);
    const QRect g = settings->customWindowGeometry();
    out << settings->maximizeOnStartup() << ' ' << settings->multiWindowMode() << ' ' << g.x()
        << ' ' << g.y() << ' ' << g.width() << ' ' << g.height() << ' ' << settings->jpegQuality()
        << ' ' << ImageFile::jpegQuality() << ' ' << settings->autosaveSeconds();
    for (const QVariant &path : settings->recentFiles())
        out << '\n' << path.toString();
    out << '\n';
    // Writing comes after printing, so the output still shows what was read at the start and the
    // 42 is seen only in the file.
    if (qEnvironmentVariableIsSet("CANVARO_SETTINGS_WRITE"))
        settings->setJpegQuality(42);
    return 0;
}

// What a next run of the program reads from the store in `folder`, line by line; "hung" when it
// does not end. With `write`, it then sets the JPEG quality to 42. Its warnings go to `errors`.
QStringList nextRun(const QString &folder, bool write = false, QString *errors = nullptr)
{
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CANVARO_SETTINGS_CHILD"), folder);
    if (write)
        env.insert(QStringLiteral("CANVARO_SETTINGS_WRITE"), QStringLiteral("1"));
    run.setProcessEnvironment(env);
    run.start(QCoreApplication::applicationFilePath(), QStringList());
    // This is also false when the process could not be started, so "hung" covers that case too.
    // The kill is followed by a second wait so that the child has ended before `run` is destroyed,
    // and `errors` stays untouched on this path.
    if (!run.waitForFinished(30000)) {
        run.kill();
        run.waitForFinished();
        return {QStringLiteral("hung")};
    }
    if (errors)
        *errors = QString::fromLocal8Bit(run.readAllStandardError());
    // A crash or a non-zero exit code replaces whatever was printed with a single marker line.
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return {QStringLiteral("failed")};
    // Skipping empty parts drops the piece after the final line break, so an empty recent list
    // yields exactly one line.
    return QString::fromUtf8(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Eight paths of its own, as a long use of the program leaves the list.
void fillRecentFiles()
{
    // As the list holds eight and a path already present moves to the end, these eight calls push
    // out whatever earlier tests left. The result is earlier1 to earlier8, oldest first.
    for (int i = 1; i <= 8; ++i)
        Settings::instance()->addRecentFile(QStringLiteral("/pictures/earlier%1.png").arg(i));
}

QStringList recentPaths()
{
    QStringList paths;
    for (const QVariant &path : Settings::instance()->recentFiles())
        paths << path.toString();
    return paths;
}
} // namespace

// Qt Test runs the slots in the order they are declared, and that order matters: the test of the
// defaults has to precede every slot that sets a value. A slot named with _data fills the table
// for the slot of the same name, which then runs once per row.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Sees the very first Settings::instance() on an empty store.
    void defaultsWithNoStoredValues();
    void keepsTheNewestEightOldestFirst();
    void presentPathBecomesTheNewestAndIsWritten();
    void pathsDifferingInCaseAreKeptApart();
    void multiWindowModeEmitsOnEverySet();
    void jpegQualityReachesTheWriterWithinOneToHundred();
    void valuesReachTheNextRun();
    void unusableStoredJpegQualityGivesTheDefault_data();
    void unusableStoredJpegQualityGivesTheDefault();
    void storedAutosaveIntervalIsReadWithinBounds_data();
    void storedAutosaveIntervalIsReadWithinBounds();
    void autosaveIntervalIsKeptWithinBounds();
    void hugeStoredRecentListReadsAsItsFirstEight();
    void userFilesAreTheStoresOwn();
    void plantedFileIsLeftAlone_data();
    void plantedFileIsLeftAlone();

private:
    // Holds the store of this process for the whole run and is deleted with the test object.
    QTemporaryDir folder;
};

void TestSettings::initTestCase()
{
    QVERIFY(folder.isValid());
    useStoreIn(folder.path());
}

void TestSettings::defaultsWithNoStoredValues()
{
    RUN_ON_A_FIRST_START();
    Settings *settings = Settings::instance();
    QCOMPARE(Settings::instance(), settings);
    QCOMPARE(settings->maximizeOnStartup(), false);
    QCOMPARE(settings->multiWindowMode(), false);
    QVERIFY(!settings->customWindowGeometry().isValid());
    QVERIFY(settings->recentFiles().isEmpty());
    QCOMPARE(settings->jpegQuality(), 90);
    QCOMPARE(ImageFile::jpegQuality(), 90);
}

void TestSettings::keepsTheNewestEightOldestFirst()
{
    QStringList added;
    for (int i = 1; i <= 9; ++i) {
        added << QStringLiteral("/pictures/photo%1.png").arg(i);
        Settings::instance()->addRecentFile(added.last());
    }
    // Nine paths go in and eight stay: photo1 is dropped, photo2 is now the oldest and photo9 the
    // last.
    QCOMPARE(recentPaths(), added.mid(1));

    QSettings store;
    QCOMPARE(store.value("RecentFiles").toStringList(), added.mid(1));
}

void TestSettings::presentPathBecomesTheNewestAndIsWritten()
{
    fillRecentFiles();
    const QStringList before = recentPaths();
    // Index 1 must exist and must not already be the last entry, or moving it to the end would
    // show nothing.
    QVERIFY(before.size() > 2);

    // Spoil the stored copy: only a write of the whole list brings it back.
    {
        QSettings store;
        store.setValue("RecentFiles", QStringList());
        store.sync();
    }
    Settings::instance()->addRecentFile(before.at(1));
    QStringList expected = before;
    // With earlier1 to earlier8 in the list, earlier2 goes to the end: earlier1, earlier3 to
    // earlier8, earlier2.
    expected.move(1, expected.size() - 1);
    QCOMPARE(recentPaths(), expected);
    QSettings store;
    QCOMPARE(store.value("RecentFiles").toStringList(), expected);
}

void TestSettings::pathsDifferingInCaseAreKeptApart()
{
    fillRecentFiles();
    Settings::instance()->addRecentFile(QStringLiteral("/pictures/Holiday.png"));
    Settings::instance()->addRecentFile(QStringLiteral("/pictures/holiday.png"));
    const QStringList paths = recentPaths();
    // Ten different paths were added, so earlier1 and earlier2 are gone. earlier3 to earlier8 fill
    // places 0 to 5, and the two spellings follow at 6 and 7.
    QCOMPARE(paths.size(), 8);
    QCOMPARE(paths.mid(6), QStringList({QStringLiteral("/pictures/Holiday.png"),
                                        QStringLiteral("/pictures/holiday.png")}));
}

void TestSettings::multiWindowModeEmitsOnEverySet()
{
    Settings *settings = Settings::instance();
    QSignalSpy spy(settings, &Settings::multiWindowModeChanged);
    settings->setMultiWindowMode(false);
    settings->setMultiWindowMode(true);
    // The value does not change here, yet a third signal is expected: listeners hear of each set,
    // not just of changes.
    settings->setMultiWindowMode(true);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
    QCOMPARE(spy.at(2).at(0).toBool(), true);
    QCOMPARE(settings->multiWindowMode(), true);
}

void TestSettings::jpegQualityReachesTheWriterWithinOneToHundred()
{
    Settings *settings = Settings::instance();
    // 1 and 100 are the ends of the accepted range. 77 comes last because the next loop expects to
    // find it still in force.
    for (int quality : {1, 100, 77}) {
        settings->setJpegQuality(quality);
        QCOMPARE(settings->jpegQuality(), quality);
        QCOMPARE(ImageFile::jpegQuality(), quality);
    }
    // Values out of range are ignored, not clamped: 101 leaves 77 and does not become 100.
    for (int outside : {0, -5, 101}) {
        settings->setJpegQuality(outside);
        QCOMPARE(settings->jpegQuality(), 77);
        QCOMPARE(ImageFile::jpegQuality(), 77);
    }
    QCOMPARE(QSettings().value("JpegQuality").toInt(), 77);
}

void TestSettings::valuesReachTheNextRun()
{
    Settings *settings = Settings::instance();
    settings->setMaximizeOnStartup(true);
    settings->setMultiWindowMode(true);
    settings->setCustomWindowGeometry(QRect(12, 34, 900, 700));
    settings->setJpegQuality(55);
    settings->setAutosaveSeconds(300);
    const QStringList paths = recentPaths();

    // The child reads the file from disk. Nothing here calls sync(), so the values arrive only if
    // the setters have already written them out.
    const QStringList lines = nextRun(folder.path());
    QVERIFY(!lines.isEmpty());
    // The fields are maximize, multi-window, x, y, width, height, the quality in Settings, the
    // quality in ImageFile, and the autosave seconds.
    QCOMPARE(lines.first(), QStringLiteral("1 1 12 34 900 700 55 55 300"));
    QCOMPARE(lines.mid(1), paths);
}

void TestSettings::unusableStoredJpegQualityGivesTheDefault_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("quality");
    QTest::newRow("100 is usable") << QVariant(100) << 100;
    QTest::newRow("zero") << QVariant(0) << 90;
    // An unusable stored value falls back to 90 and is not pulled to the nearest bound, unlike a
    // stored autosave interval that is too large.
    QTest::newRow("above 100") << QVariant(101) << 90;
    QTest::newRow("not a number") << QVariant(QStringLiteral("fine")) << 90;
}

void TestSettings::unusableStoredJpegQualityGivesTheDefault()
{
    QFETCH(QVariant, stored);
    QFETCH(int, quality);
    QTemporaryDir other;
    // The path is spelled out because this process's own store lies elsewhere. The temporary
    // QSettings is destroyed at the end of the statement, which writes the file before the child
    // starts.
    QSettings(other.filePath(QStringLiteral("CanvaroTests/tst_settings.conf")),
              QSettings::NativeFormat)
        .setValue(QStringLiteral("JpegQuality"), stored);
    const QStringList lines = nextRun(other.path());
    QVERIFY(!lines.isEmpty());
    // One arg() call fills both %1 places, since Settings and ImageFile must agree on the quality.
    QCOMPARE(lines.first(), QStringLiteral("0 0 0 0 0 0 %1 %1 120").arg(quality));
}

namespace {
// The first line a next run prints when the store in a new folder holds only `key` = `value`.
QStringList nextRunWith(const QString &key, const QVariant &value, const QTemporaryDir &other)
{
    QSettings(other.filePath(QStringLiteral("CanvaroTests/tst_settings.conf")),
              QSettings::NativeFormat)
        .setValue(key, value);
    // The caller owns `other`, so the folder outlives the child that reads it.
    return nextRun(other.path());
}
} // namespace

void TestSettings::storedAutosaveIntervalIsReadWithinBounds_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("seconds");
    QTest::newRow("one second") << QVariant(1) << 1;
    QTest::newRow("zero turns it off") << QVariant(0) << 0;
    QTest::newRow("negative") << QVariant(-60) << 120;
    QTest::newRow("not a number") << QVariant(QStringLiteral("often")) << 120;
    // 2 to the power 40 does not fit in a 32-bit int, so this row also tells a capped value from
    // one lost in narrowing.
    QTest::newRow("beyond a day") << QVariant(qint64(1) << 40) << 86400;
}

void TestSettings::storedAutosaveIntervalIsReadWithinBounds()
{
    QFETCH(QVariant, stored);
    QFETCH(int, seconds);
    QTemporaryDir other;
    const QStringList lines = nextRunWith(QStringLiteral("AutosaveSeconds"), stored, other);
    QVERIFY(!lines.isEmpty());
    // Sections count from 0, so 8 is the ninth and last field, the autosave seconds.
    QCOMPARE(lines.first().section(QLatin1Char(' '), 8).toInt(), seconds);
}

void TestSettings::autosaveIntervalIsKeptWithinBounds()
{
    Settings *settings = Settings::instance();
    QSignalSpy spy(settings, &Settings::autosaveSecondsChanged);
    settings->setAutosaveSeconds(45);
    // A negative interval is refused and 45 stays, while one that is too long is cut to 86400, the
    // seconds in a day.
    settings->setAutosaveSeconds(-1);
    QCOMPARE(settings->autosaveSeconds(), 45);
    settings->setAutosaveSeconds(1000000);
    QCOMPARE(settings->autosaveSeconds(), 86400);
    QCOMPARE(QSettings().value("AutosaveSeconds").toInt(), 86400);
    // One signal for 45 and one for the capped value; the refused -1 sends none. The signal
    // carries the value in force, 86400, not the 1000000 passed in.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toInt(), 86400);
}

// A damaged store with 100,000 recent files made every Open take seconds.
void TestSettings::hugeStoredRecentListReadsAsItsFirstEight()
{
    QStringList stored;
    for (int i = 0; i < 100000; ++i)
        stored << QStringLiteral("/pictures/photo%1.png").arg(i);
    QTemporaryDir other;
    const QStringList lines = nextRunWith(QStringLiteral("RecentFiles"), stored, other);
    // The first eight as stored are photo0 to photo7. The list is cut from its end here, whereas
    // adding a path drops from the front.
    QCOMPARE(lines.mid(1), stored.mid(0, 8));
}

// The check looks at the very files QSettings reads and writes.
void TestSettings::userFilesAreTheStoresOwn()
{
    const QString file = QSettings().fileName();
    // The order is part of the check: the program's own file, its lock, then the organisation's
    // file, which lies one folder higher, beside the CanvaroTests folder.
    QCOMPARE(SettingsFile::userFiles(),
             QStringList({file, file + QStringLiteral(".lock"),
                          folder.filePath(QStringLiteral("CanvaroTests.conf"))}));
}

enum class Planted
{
    Fifo,
    LinkToDevZero,
    LinkToAFifo,
    LinkToOwnFile,
    LinkToAnotherUsersFile,
    TooLarge,
    LockIsAFifo,
    OrganisationFileIsAFifo
};
// Lets the enum travel in a QVariant, which the test table and QFETCH rely on.
Q_DECLARE_METATYPE(Planted)

void TestSettings::plantedFileIsLeftAlone_data()
{
    QTest::addColumn<Planted>("planted");
    // Whether the next run reads the stored JPEG quality, 55; else it has the default, 90.
    QTest::addColumn<bool>("readsTheFile");
    // Whether it then sets a value. Nothing is ever written towards /dev/zero.
    QTest::addColumn<bool>("writes");
    // Hung the start; /dev/zero was read until 2 GB were in memory; a link to something else than a
    // file was replaced by a file of settings.
    QTest::newRow("a FIFO") << Planted::Fifo << false << true;
    QTest::newRow("a link to /dev/zero") << Planted::LinkToDevZero << false << false;
    QTest::newRow("a link to a FIFO") << Planted::LinkToAFifo << false << true;
    // A link to the user's own file elsewhere is followed, and written through.
    QTest::newRow("a link to the user's own file") << Planted::LinkToOwnFile << true << true;
    QTest::newRow("a link to another user's file")
        << Planted::LinkToAnotherUsersFile << false << true;
    QTest::newRow("larger than any settings file") << Planted::TooLarge << false << true;
    // QSettings reads a lock it cannot take, and reads the organisation's file beside its own.
    QTest::newRow("its lock is a FIFO") << Planted::LockIsAFifo << false << true;
    QTest::newRow("the organisation's file is a FIFO")
        << Planted::OrganisationFileIsAFifo << false << true;
}

// What is planted in the settings file's place survives a run unchanged, and the run neither
// hangs nor reads it: its settings stay in memory, with a warning.
void TestSettings::plantedFileIsLeftAlone()
{
    QFETCH(Planted, planted);
    QFETCH(bool, readsTheFile);
    QFETCH(bool, writes);
    QTemporaryDir other;
    QTemporaryDir elsewhere;
    const QString file = other.filePath(QStringLiteral("CanvaroTests/tst_settings.conf"));
    const QString ownFile = elsewhere.filePath(QStringLiteral("settings.conf"));
    // Neither mkfifo() nor QFile::link() creates missing parent folders.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    // Reports success only after sync(), so a row cannot go on with a store that was never
    // written.
    const auto storeQuality = [](const QString &path) {
        QSettings store(path, QSettings::IniFormat);
        store.setValue(QStringLiteral("JpegQuality"), 55);
        store.sync();
        return store.status() == QSettings::NoError;
    };
    const auto fifo = [](const QString &path) {
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    };
    switch (planted) {
    case Planted::Fifo:
        QVERIFY(fifo(file));
        break;
    case Planted::LinkToDevZero:
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        break;
    case Planted::LinkToAFifo:
        QVERIFY(fifo(elsewhere.filePath(QStringLiteral("device"))));
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("device")), file));
        break;
    // Both rows start from the same link to a valid store; only the owner of the target differs.
    // Giving a file away needs root, so the second row is skipped for an ordinary user.
    case Planted::LinkToOwnFile:
    case Planted::LinkToAnotherUsersFile:
        QVERIFY(storeQuality(ownFile));
        QVERIFY(QFile::link(ownFile, file));
        if (planted == Planted::LinkToAnotherUsersFile &&
            chown(QFile::encodeName(ownFile).constData(), 65534, 65534) != 0)
            QSKIP("No file of another user can be made here (the test is not root)");
        break;
    case Planted::TooLarge: {
        QVERIFY(storeQuality(file));
        QFile large(file);
        // One byte over the limit is the smallest size that is refused. The stored 55 is still at
        // the start of the file, so printing 90 shows that it was not used.
        QVERIFY(large.resize(SettingsFile::maximumBytes + 1));
        break;
    }
    case Planted::LockIsAFifo:
        // The settings file itself is good here, yet 90 is expected: one unfit file among the
        // three keeps the whole store from being used. It is saved before the FIFO is made,
        // because saving takes that same lock.
        QVERIFY(storeQuality(file));
        QVERIFY(fifo(file + QStringLiteral(".lock")));
        break;
    case Planted::OrganisationFileIsAFifo:
        QVERIFY(storeQuality(file));
        QVERIFY(fifo(other.filePath(QStringLiteral("CanvaroTests.conf"))));
        break;
    }
    // Taken after planting and before the child starts, so any difference later is the child's
    // doing.
    const QStringList before = plantedSnapshot(other.path());
    const QStringList beforeElsewhere = plantedSnapshot(elsewhere.path());

    QString errors;
    const QStringList lines = nextRun(other.path(), writes, &errors);
    QVERIFY(!lines.isEmpty());
    // The quality tells whether the file was read: "0 0 0 0 0 0 55 55 120" if it was, with 90 in
    // both places if not.
    QCOMPARE(lines.first(), QStringLiteral("0 0 0 0 0 0 %1 %1 120").arg(readsTheFile ? 55 : 90));
    // A refused store must be reported exactly once, and a usable one not at all.
    QCOMPARE(errors.count(QLatin1String(keptForThisRun)), readsTheFile ? 0 : 1);
    QCOMPARE(plantedSnapshot(other.path()), before);
    // The one row where the target is meant to change: the child printed 55 and then stored 42
    // through the link, while the comparison above still requires the link's own folder to be as
    // before.
    if (planted == Planted::LinkToOwnFile) {
        QCOMPARE(QSettings(ownFile, QSettings::IniFormat).value("JpegQuality").toInt(), 42);
    } else {
        QCOMPARE(plantedSnapshot(elsewhere.path()), beforeElsewhere);
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Branches off before Qt Test starts, so no test log mixes with the lines the parent parses.
    // The application object comes first in both parts.
    if (qEnvironmentVariableIsSet("CANVARO_SETTINGS_CHILD"))
        return printStoredValues();
    TestSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings.moc"
