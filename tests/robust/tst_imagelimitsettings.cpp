// The size limit for opening is a setting: stored under keys of its own, with defaults, and
// applied by Open.

#include "DialogDriver.h"
#include "HostileCorpus.h"
#include "MainWindow.h"
#include "Settings.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

// Each case needs a first Settings::instance() on a store of its own, so each runs in a child:
// this same program started with CANVARO_LIMITS_CHILD naming the store's folder.

namespace {
// Has to run before the first Settings::instance() in the process. The two names and the folder
// together lead to the file that store() writes, CanvaroTests/tst_imagelimitsettings.conf under
// the folder, so a change to either name must be made there too.
void useStoreIn(const QString &folder)
{
    QCoreApplication::setOrganizationName(QStringLiteral("CanvaroTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_imagelimitsettings"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

// Prints the limits before changing them, so the output shows what this run loaded and not what it
// is about to store.
int childMain()
{
    useStoreIn(qEnvironmentVariable("CANVARO_LIMITS_CHILD"));
    Settings *settings = Settings::instance();
    QTextStream out(stdout);
    out << settings->maximumImageSide() << ' ' << settings->maximumImagePixels() << '\n';
    // runChild() puts this variable in every child's environment, so an empty value, not a missing
    // one, means read only.
    const QString set = qEnvironmentVariable("CANVARO_LIMITS_SET");
    if (!set.isEmpty()) {
        // The text holds the side, a space, then the pixels: "20000 300000000" gives 20000 and
        // 300000000. The pixel count is read as 64 bits wide.
        settings->setMaximumImageSide(set.section(' ', 0, 0).toInt());
        settings->setMaximumImagePixels(set.section(' ', 1, 1).toLongLong());
    }
    return 0;
}

// Returns the child's one line without its line end, such as "16384 268435456", ready to compare
// as text.
QString runChild(const QString &folder, const QString &set = QString())
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CANVARO_LIMITS_CHILD"), folder);
    env.insert(QStringLiteral("CANVARO_LIMITS_SET"), set);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // A child that cannot be started also ends here, since the wait then returns false too. The
    // word matches no expected pair, so the comparison fails.
    if (!child.waitForFinished(60000))
        return QStringLiteral("hung");
    return QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
}

void store(const QString &folder, const QVariant &side, const QVariant &pixels)
{
    // The file is named in full, so this process's own QSettings path is not touched. The values
    // are on disk once the local object is destroyed on return, before a child starts.
    QSettings settings(folder + QStringLiteral("/CanvaroTests/tst_imagelimitsettings.conf"),
                       QSettings::NativeFormat);
    settings.setValue(QStringLiteral("MaximumImageSide"), side);
    settings.setValue(QStringLiteral("MaximumImagePixels"), pixels);
}
} // namespace

class TestImageLimitSettings : public QObject
{
    Q_OBJECT
private slots:
    void defaultsWithNoStoredValues();
    void valuesReachTheNextRun();
    void unusableStoredValuesGiveTheDefaults_data();
    void unusableStoredValuesGiveTheDefaults();
    void openRefusesBeyondTheStoredLimit();
};

void TestImageLimitSettings::defaultsWithNoStoredValues()
{
    QTemporaryDir folder;
    // The default pixel limit is 16384 x 16384 = 268435456.
    QCOMPARE(runChild(folder.path()), QStringLiteral("16384 268435456"));
}

void TestImageLimitSettings::valuesReachTheNextRun()
{
    QTemporaryDir folder;
    // The first child still reports the defaults although it is handed new values, as it prints
    // before it sets. The second child shows that they were kept.
    QCOMPARE(runChild(folder.path(), QStringLiteral("20000 300000000")),
             QStringLiteral("16384 268435456"));
    QCOMPARE(runChild(folder.path()), QStringLiteral("20000 300000000"));
}

void TestImageLimitSettings::unusableStoredValuesGiveTheDefaults_data()
{
    QTest::addColumn<QVariant>("side");
    QTest::addColumn<QVariant>("pixels");
    QTest::newRow("zero") << QVariant(0) << QVariant(0);
    QTest::newRow("negative") << QVariant(-5) << QVariant(-1);
    QTest::newRow("not numbers") << QVariant("wide") << QVariant("many");
}

void TestImageLimitSettings::unusableStoredValuesGiveTheDefaults()
{
    QFETCH(QVariant, side);
    QFETCH(QVariant, pixels);
    QTemporaryDir folder;
    store(folder.path(), side, pixels);
    QCOMPARE(runChild(folder.path()), QStringLiteral("16384 268435456"));
}

void TestImageLimitSettings::openRefusesBeyondTheStoredLimit()
{
    QTemporaryDir folder;
    // The picture is 60 x 40, so its width breaks the side limit of 50, while its 2400 pixels stay
    // well under 100000. Only the side can be the reason given.
    store(folder.path(), 50, 100000);
    // This case runs in the parent process. The other cases leave Settings to their children, so
    // the store can still be chosen here, before the window is made.
    useStoreIn(folder.path());
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("wide.png"));
    QVERIFY(HostileCorpus::testPicture(60, 40).save(path));

    MainWindow window;
    DialogDriver driver;
    QVERIFY(!window.openFile(path));
    QCOMPARE(driver.seen, QStringList{QStringLiteral("QMessageBox: Error")});
    const QString message = driver.texts.first();
    QVERIFY2(message.contains(path) && message.contains(QLatin1String("60 x 40")) &&
                 message.contains(QLatin1String("50 pixels per side")),
             qPrintable(message));

    // A raised limit applies to the next Open at once.
    Settings::instance()->setMaximumImageSide(100);
    // The width of 60 now fits within 100, in the same window and without a restart.
    QVERIFY(window.openFile(path));
}

// The child branch must come before qExec(): a child that ran the test slots would start children
// of its own.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("CANVARO_LIMITS_CHILD"))
        return childMain();
    TestImageLimitSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_imagelimitsettings.moc"
