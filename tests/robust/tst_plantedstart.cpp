// The real editor starts, on a private X server, with something planted where it keeps its caches
// and settings: it shows its window (or its offer to recover), ends on SIGTERM from its event loop,
// says once on stderr what it goes without, and leaves what was planted as it was.

#include "PlantedFiles.h"
#include "RecoveryStore.h"
#include "app/XvfbSession.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
const QString editorPath = QStringLiteral(CANVARO_BINARY_DIR "/canvaro-studio");
const QString cacheFolder = QStringLiteral("cache/Canvaro/Canvaro Studio");

// Copies that an editor which ended left in `root`.
bool leaveCopy(const QString &root)
{
    RecoveryStore store(root);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    return store.open() && store.write(store.newId(), image, QStringLiteral("/pictures/a.png"));
}

QString onlyFolderIn(const QString &folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return names.size() == 1 ? QDir(folder).filePath(names.first()) : QString();
}

bool isFifo(const QString &path)
{
    struct stat info
    {
    };
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}
} // namespace

class TestPlantedStart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void editorStartsAndLeavesItAlone_data();
    void editorStartsAndLeavesItAlone();

private:
    XvfbSession x;
};

void TestPlantedStart::initTestCase()
{
    const QString problem = x.start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

enum class Planted
{
    UndoFolderIsALink,
    RecoveryFolderIsALink,
    SettingsFileIsAFifo,
    RecoveryDescriptionIsAFifo
};
Q_DECLARE_METATYPE(Planted)

void TestPlantedStart::editorStartsAndLeavesItAlone_data()
{
    QTest::addColumn<Planted>("planted");
    // The window that shows the start went through.
    QTest::addColumn<QString>("window");
    // The one warning on stderr, if any.
    QTest::addColumn<QString>("warning");
    const QString main = QStringLiteral("^Canvaro Studio$");
    // Once the files of the link's target were deleted, and its folders without a copy.
    QTest::newRow("the undo folder is a link")
        << Planted::UndoFolderIsALink << main << QStringLiteral("Undo steps stay in memory");
    QTest::newRow("the recovery folder is a link")
        << Planted::RecoveryFolderIsALink << main
        << QStringLiteral("Documents are not kept for recovery");
    // Once the start hung.
    QTest::newRow("the settings file is a FIFO")
        << Planted::SettingsFileIsAFifo << main
        << QStringLiteral("The settings are kept for this run only");
    QTest::newRow("a recovery description is a FIFO")
        << Planted::RecoveryDescriptionIsAFifo << QStringLiteral("^Recover Documents$")
        << QString();
}

void TestPlantedStart::editorStartsAndLeavesItAlone()
{
    QFETCH(Planted, planted);
    QFETCH(QString, window);
    QFETCH(QString, warning);
    QTemporaryDir home;
    const QString elsewhere = home.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere + QStringLiteral("/photos")));
    for (const QString &name : {QStringLiteral("notes.txt"), QStringLiteral("photos/photo.jpg")}) {
        QFile decoy(elsewhere + QLatin1Char('/') + name);
        QVERIFY(decoy.open(QIODevice::WriteOnly) && decoy.write("must survive") > 0);
    }
    QVERIFY(QDir().mkpath(home.filePath(cacheFolder)));
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("config/Canvaro"))));
    QString plantedPath;
    switch (planted) {
    case Planted::UndoFolderIsALink:
        plantedPath = home.filePath(cacheFolder + QStringLiteral("/undo"));
        QVERIFY(QFile::link(elsewhere, plantedPath));
        break;
    case Planted::RecoveryFolderIsALink:
        QVERIFY(leaveCopy(elsewhere));
        plantedPath = home.filePath(cacheFolder + QStringLiteral("/recovery"));
        QVERIFY(QFile::link(elsewhere, plantedPath));
        break;
    case Planted::SettingsFileIsAFifo:
        plantedPath = home.filePath(QStringLiteral("config/Canvaro/Canvaro Studio.conf"));
        QVERIFY(mkfifo(QFile::encodeName(plantedPath).constData(), 0600) == 0);
        break;
    case Planted::RecoveryDescriptionIsAFifo: {
        const QString root = home.filePath(cacheFolder + QStringLiteral("/recovery"));
        QVERIFY(leaveCopy(root));
        plantedPath = onlyFolderIn(root) + QStringLiteral("/document-1.json");
        QVERIFY(QFile::remove(plantedPath));
        QVERIFY(mkfifo(QFile::encodeName(plantedPath).constData(), 0600) == 0);
        break;
    }
    }
    const QStringList before = plantedSnapshot(elsewhere);
    const QFileInfo plantedInfo(plantedPath);
    const QString plantedTarget = plantedInfo.symLinkTarget();

    QProcess editor;
    QProcessEnvironment environment = x.environment(home.path());
    // The warnings in English.
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("LC_ALL"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    editor.setProcessEnvironment(environment);
    editor.start(editorPath, QStringList());
    QVERIFY(editor.waitForStarted());
    QVERIFY2(!x.waitForWindow(window).isEmpty(), "the start did not get through");
    // Handled only by the event loop: a start stuck before it would not end normally.
    editor.terminate();
    QVERIFY2(editor.waitForFinished(15000), "SIGTERM did not end the editor");
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);

    const QString errors = QString::fromLocal8Bit(editor.readAllStandardError());
    for (const QString &said : {QStringLiteral("Undo steps stay in memory"),
                                QStringLiteral("Documents are not kept for recovery"),
                                QStringLiteral("The settings are kept for this run only")})
        QVERIFY2(errors.count(said) == (said == warning ? 1 : 0), qPrintable(errors));
    QCOMPARE(plantedSnapshot(elsewhere), before);
    if (plantedTarget.isEmpty())
        QVERIFY(isFifo(plantedPath));
    else
        QCOMPARE(QFileInfo(plantedPath).symLinkTarget(), plantedTarget);
}

QTEST_GUILESS_MAIN(TestPlantedStart)
#include "tst_plantedstart.moc"
