#include "Settings.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

// The store lives in a temporary folder under names of this test's own; the user's real
// preferences are never read or written. A second run of the program is this same executable
// started with CANVARO_SETTINGS_CHILD set: it prints what Settings read at its start.

namespace {
void useStoreIn(const QString &folder)
{
    QCoreApplication::setOrganizationName(QStringLiteral("CanvaroTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_settings"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

int printStoredValues()
{
    useStoreIn(qEnvironmentVariable("CANVARO_SETTINGS_CHILD"));
    Settings *settings = Settings::instance();
    QTextStream out(stdout);
    const QRect g = settings->customWindowGeometry();
    out << settings->maximizeOnStartup() << ' ' << settings->multiWindowMode() << ' ' << g.x()
        << ' ' << g.y() << ' ' << g.width() << ' ' << g.height();
    for (const QVariant &path : settings->recentFiles())
        out << '\n' << path.toString();
    out << '\n';
    return 0;
}

QStringList recentPaths()
{
    QStringList paths;
    for (const QVariant &path : Settings::instance()->recentFiles())
        paths << path.toString();
    return paths;
}
} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Must run first: it sees the very first Settings::instance() on an empty store.
    void defaultsWithNoStoredValues();
    void keepsTheNewestEightOldestFirst();
    void presentPathKeepsItsPlaceButIsWritten();
    void pathsDifferingInCaseAreKeptApart();
    void multiWindowModeEmitsOnEverySet();
    void valuesReachTheNextRun();

private:
    QTemporaryDir folder;
};

void TestSettings::initTestCase()
{
    QVERIFY(folder.isValid());
    useStoreIn(folder.path());
}

void TestSettings::defaultsWithNoStoredValues()
{
    Settings *settings = Settings::instance();
    QCOMPARE(Settings::instance(), settings);
    QCOMPARE(settings->maximizeOnStartup(), false);
    QCOMPARE(settings->multiWindowMode(), false);
    QVERIFY(!settings->customWindowGeometry().isValid());
    QVERIFY(settings->recentFiles().isEmpty());
}

void TestSettings::keepsTheNewestEightOldestFirst()
{
    QStringList added;
    for (int i = 1; i <= 9; ++i) {
        added << QStringLiteral("/pictures/photo%1.png").arg(i);
        Settings::instance()->addRecentFile(added.last());
    }
    QCOMPARE(recentPaths(), added.mid(1));

    QSettings store;
    QCOMPARE(store.value("RecentFiles").toStringList(), added.mid(1));
}

void TestSettings::presentPathKeepsItsPlaceButIsWritten()
{
    const QStringList before = recentPaths();
    QVERIFY(before.size() > 2);

    // Spoil the stored copy: only a write of the whole list brings it back.
    {
        QSettings store;
        store.setValue("RecentFiles", QStringList());
        store.sync();
    }
    Settings::instance()->addRecentFile(before.at(1));
    QCOMPARE(recentPaths(), before);
    QSettings store;
    QCOMPARE(store.value("RecentFiles").toStringList(), before);
}

void TestSettings::pathsDifferingInCaseAreKeptApart()
{
    Settings::instance()->addRecentFile(QStringLiteral("/pictures/Holiday.png"));
    Settings::instance()->addRecentFile(QStringLiteral("/pictures/holiday.png"));
    const QStringList paths = recentPaths();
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
    settings->setMultiWindowMode(true);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
    QCOMPARE(spy.at(2).at(0).toBool(), true);
    QCOMPARE(settings->multiWindowMode(), true);
}

void TestSettings::valuesReachTheNextRun()
{
    Settings *settings = Settings::instance();
    settings->setMaximizeOnStartup(true);
    settings->setMultiWindowMode(true);
    settings->setCustomWindowGeometry(QRect(12, 34, 900, 700));
    const QStringList paths = recentPaths();

    QProcess nextRun;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CANVARO_SETTINGS_CHILD"), folder.path());
    nextRun.setProcessEnvironment(env);
    nextRun.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(nextRun.waitForFinished(30000));
    QCOMPARE(nextRun.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(nextRun.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first(), QStringLiteral("1 1 12 34 900 700"));
    QCOMPARE(lines.mid(1), paths);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("CANVARO_SETTINGS_CHILD"))
        return printStoredValues();
    TestSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings.moc"
