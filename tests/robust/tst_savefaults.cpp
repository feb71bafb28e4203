// Saving under the faults real machines produce. Each save runs in a child process that opens the
// original with the main window, changes it and presses Save; the test then checks that the
// original is byte-identical or the new file complete, that no temporary file is left, and what
// the user was told.
//
// The small file systems (a full one, a read-only one) are tmpfs mounts in a mount namespace of
// the test's own, made before any thread starts: they vanish with the process and no real disk is
// filled. Where mounting is impossible (not root), the faults that need one are skipped. Run as
// root, the children drop to the unprivileged user "nobody", since permissions do not stop root.

#include "DialogDriver.h"
#include "ImageFile.h"
#include "MainWindow.h"
#include "PaintWidget.h"

#include <QAction>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr uid_t unprivilegedId = 65534; // nobody
constexpr quint32 documentSeed = 7;
bool privateMounts = false;

// Noise does not compress: the encoded file is about as large as the pixels.
QImage noise(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, 0xff000000u | random.bounded(0x1000000u));
    return image;
}

QImage documentImage()
{
    return noise(QSize(160, 120), documentSeed);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

bool isRoot()
{
    return geteuid() == 0;
}

// Files the child must own when it runs as "nobody".
void handOver(const QString &path)
{
    if (!isRoot())
        return;
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    (void)::chown(QFile::encodeName(path).constData(), unprivilegedId, unprivilegedId);
    while (it.hasNext())
        (void)::chown(QFile::encodeName(it.next()).constData(), unprivilegedId, unprivilegedId);
}

bool mountSmallDisk(const QString &folder, const QByteArray &options)
{
    return privateMounts && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                                    options.constData()) == 0;
}

// Child side ------------------------------------------------------------------------------------

bool dropPrivileges()
{
    if (!isRoot())
        return true;
    if (::setgroups(0, nullptr) != 0 || ::setgid(unprivilegedId) != 0 ||
        ::setuid(unprivilegedId) != 0)
        return false;
    // The sanitizers' leak check inspects the process, which a change of user forbids.
    ::prctl(PR_SET_DUMPABLE, 1);
    return true;
}

// What another program does to the file while the document is open.
void disturb(const QString &fault, const QString &target)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (fault == QLatin1String("delete")) {
        QFile::remove(target);
    } else if (fault == QLatin1String("replace")) {
        QFile::remove(target);
        writeAll(target, QByteArray("written by another program"));
    } else if (fault == QLatin1String("folder")) {
        QFile::remove(target);
        QDir().mkdir(target);
    } else if (fault == QLatin1String("delete folder")) {
        QDir(folder).removeRecursively();
    }
}

int runSaveChild(const QString &jobPath)
{
    const QJsonObject job = QJsonDocument::fromJson(readAll(jobPath)).object();
    const QString target = job.value("target").toString();
    QCoreApplication::setOrganizationName(QStringLiteral("CanvaroTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_savefaults"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       job.value("settings").toString());

    QJsonObject report;
    {
        MainWindow window;
        window.show();
        report.insert("opened", window.openFile(target));
        QMdiSubWindow *sub = window.findChild<QMdiArea *>()->currentSubWindow();
        if (sub) {
            disturb(job.value("fault").toString(), target);
            window.activeCanvas()->setImage(documentImage());
            DialogDriver driver;
            QString informative;
            driver.then([&informative](QWidget *widget) {
                if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                    informative = box->informativeText();
                    // A question before the save is answered as a user who wants it.
                    if (QAbstractButton *save = box->button(QMessageBox::Save))
                        save->click();
                    else
                        box->accept();
                }
            });
            window.findChild<QAction *>(QStringLiteral("actionSave"))->trigger();
            report.insert("dialogs", driver.seen.join(QStringLiteral(", ")));
            report.insert("message", driver.texts.join(QStringLiteral(" | ")));
            report.insert("reason", informative);
            report.insert("modified", sub->isWindowModified());
            report.insert("windows", window.findChild<QMdiArea *>()->subWindowList().size());
            sub->setWindowModified(false);
        }
    }
    QFile out(job.value("report").toString());
    if (!out.open(QIODevice::WriteOnly))
        return 3;
    out.write(QJsonDocument(report).toJson());
    return 0;
}

// Saves two images over the same file turn about, until killed.
int runKillChild(const QString &target)
{
    const QImage images[] = {noise(QSize(1200, 1200), 1), noise(QSize(1200, 1200), 2)};
    fputs("saving\n", stdout);
    fflush(stdout);
    for (int turn = 1;; turn ^= 1) {
        if (!ImageFile::write(images[turn], target))
            return 4;
        // A line for each save done, so that the parent can count the turns.
        fputs("saved\n", stdout);
        fflush(stdout);
    }
}

// Parent side -----------------------------------------------------------------------------------

struct Figures
{
    QMap<QString, int> tries;
    qint64 bytesLost = 0;
    int leftovers = 0;
};
Figures figures;
} // namespace

class TestSaveFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void faultKeepsOriginalAndTellsWhy_data();
    void faultKeepsOriginalAndTellsWhy();
    void killedMidSaveLeavesOldOrNewFile();

private:
    // A fresh folder for one fault, on a private tmpfs where there is one.
    QString freshFolder(const QString &name);
    QJsonObject runChild(const QString &target, const QString &fault, const QString &settings);

    QTemporaryDir base;
    bool scratchMounted = false;
    QStringList mounts;
};

void TestSaveFaults::initTestCase()
{
    QVERIFY(base.isValid());
    // The children may run as another user; they must reach the folders made for them.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(base.path(), open);
    // Everything but the fault folders themselves lives on a tmpfs too, when one can be had.
    scratchMounted = mountSmallDisk(base.path(), "size=64m,mode=0755");
    if (scratchMounted)
        mounts << base.path();
    else
        qInfo("no tmpfs could be mounted (%s): the full-disk and read-only file system faults "
              "are skipped, the others run in a temporary folder",
              privateMounts ? "mount refused" : "no private mount namespace");
}

void TestSaveFaults::cleanupTestCase()
{
    for (auto it = mounts.crbegin(); it != mounts.crend(); ++it)
        ::umount2(QFile::encodeName(*it).constData(), MNT_DETACH);
    QStringList tried;
    for (auto it = figures.tries.cbegin(); it != figures.tries.cend(); ++it)
        tried << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    qInfo("saves tried: %s; bytes of originals lost: %lld; temporary files left: %d",
          qPrintable(tried.join(QStringLiteral(", "))), figures.bytesLost, figures.leftovers);
}

QString TestSaveFaults::freshFolder(const QString &name)
{
    const QString path = base.filePath(name);
    QDir().mkpath(path);
    return path;
}

QJsonObject TestSaveFaults::runChild(const QString &target, const QString &fault,
                                     const QString &settings)
{
    const QString job = base.filePath(QStringLiteral("job.json"));
    const QString report = base.filePath(QStringLiteral("report.json"));
    QFile::remove(report);
    writeAll(job, QJsonDocument(QJsonObject{{"target", target},
                                            {"fault", fault},
                                            {"settings", settings},
                                            {"report", report}})
                      .toJson());
    handOver(job);
    // The child may not create files in the test's own folder: give it one to write.
    writeAll(report, QByteArray());
    handOver(report);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = freshFolder(QStringLiteral("home"));
    QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    handOver(home);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--save-child"), job});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return {{"failure", QStringLiteral("the child hung")}};
    }
    if (child.exitStatus() != QProcess::NormalExit)
        return {{"failure", QStringLiteral("the child crashed")}};
    if (child.exitCode() == 5)
        return {{"failure", QStringLiteral("cannot drop privileges")}};
    if (child.exitCode() != 0)
        return {{"failure", QStringLiteral("the child failed with %1").arg(child.exitCode())}};
    return QJsonDocument::fromJson(readAll(report)).object();
}

void TestSaveFaults::faultKeepsOriginalAndTellsWhy_data()
{
    QTest::addColumn<QString>("fault");
    // What the user must be told, or empty when the save must succeed.
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("name");
    QTest::newRow("full disk") << "full disk"
                               << "No space left on device"
                               << "picture.png";
    // Written in place, through a complete copy beside it first.
    QTest::newRow("full disk, file with a second name") << "full disk, linked"
                                                        << "No space left on device"
                                                        << "picture.png";
    // Smaller than QSaveFile's write buffer, whose failed flush it commits; and Qt's JPEG writer
    // takes a short write for success.
    QTest::newRow("full disk, small JPEG") << "full disk"
                                           << "No space left on device"
                                           << "picture.jpg";
    QTest::newRow("read-only target") << "read-only target"
                                      << "Permission denied"
                                      << "picture.png";
    QTest::newRow("folder without write permission") << "read-only folder"
                                                     << "Permission denied"
                                                     << "picture.png";
    QTest::newRow("read-only file system") << "read-only file system"
                                           << "Read-only file system"
                                           << "picture.png";
    QTest::newRow("target replaced by a folder") << "folder"
                                                 << "Is a directory"
                                                 << "picture.png";
    QTest::newRow("folder deleted before the save") << "delete folder"
                                                    << "No such file or directory"
                                                    << "picture.png";
    QTest::newRow("file deleted before the save") << "delete"
                                                  << ""
                                                  << "picture.png";
    QTest::newRow("file replaced before the save") << "replace"
                                                   << ""
                                                   << "picture.png";
    // The saving user may write the file but could not give a new one its owner.
    QTest::newRow("another user's file that all may write") << "another owner"
                                                            << ""
                                                            << "picture.png";
}

void TestSaveFaults::faultKeepsOriginalAndTellsWhy()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QFETCH(QString, name);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    // The child owns the folder around the target's, so that it may delete that one.
    const QString around = freshFolder(tag);
    const QString folder = freshFolder(tag + QStringLiteral("/files"));
    const bool ownDisk = fault.startsWith(QLatin1String("full disk")) ||
                         fault == QLatin1String("read-only file system");
    if (ownDisk) {
        if (!mountSmallDisk(folder, "size=256k,mode=0755"))
            QSKIP("this fault needs a small tmpfs, and none can be mounted here (not root?)");
        mounts << folder;
    }
    const QString target = QDir(folder).filePath(name);
    QVERIFY(ImageFile::write(noise(QSize(24, 16), 3), target));
    const QByteArray original = readAll(target);
    QVERIFY(!original.isEmpty());
    if (fault.endsWith(QLatin1String("linked")))
        QVERIFY(::link(QFile::encodeName(target).constData(),
                       QFile::encodeName(target + QStringLiteral(".link")).constData()) == 0);

    if (fault.startsWith(QLatin1String("full disk"))) {
        // A filler takes every byte that is left.
        QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
    }
    handOver(around);
    if (fault == QLatin1String("read-only target"))
        QVERIFY(
            QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (fault == QLatin1String("read-only folder"))
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::ExeOther));
    if (fault == QLatin1String("another owner")) {
        if (!isRoot())
            QSKIP("this fault needs a file of another user");
        QVERIFY(::chown(QFile::encodeName(target).constData(), 0, 0) == 0);
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0666) == 0);
    }
    if (fault == QLatin1String("read-only file system"))
        QVERIFY(::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                        MS_REMOUNT | MS_RDONLY, nullptr) == 0);
    const QStringList before = entriesOf(folder);

    const QString settings = freshFolder(tag + QStringLiteral("-settings"));
    handOver(settings);
    const QJsonObject seen = runChild(target, fault, settings);
    figures.tries[QString::fromLatin1(QTest::currentDataTag())] += 1;
    if (seen.value("failure").toString() == QLatin1String("cannot drop privileges"))
        QSKIP("running as root, and the child cannot become the unprivileged user nobody");
    QVERIFY2(!seen.contains("failure"), qPrintable(seen.value("failure").toString()));
    QVERIFY(seen.value("opened").toBool());
    QCOMPARE(seen.value("windows").toInt(), 1);

    if (reason.isEmpty()) {
        // The save went through: the new file is complete and the document counts as saved. A
        // file another program wrote meanwhile is overwritten only once the user agreed.
        QCOMPARE(seen.value("dialogs").toString(),
                 fault == QLatin1String("replace")
                     ? QStringLiteral("QMessageBox: File Changed on Disk")
                     : QString());
        QVERIFY(!seen.value("modified").toBool());
        QCOMPARE(QImage(target).convertToFormat(QImage::Format_RGB32), documentImage());
        QCOMPARE(entriesOf(folder), QStringList{QStringLiteral("picture.png")});
        if (fault == QLatin1String("another owner")) {
            QCOMPARE(QFileInfo(target).ownerId(), 0u);
            QCOMPARE(QFileInfo(target).permissions() & QFile::WriteOther, QFile::WriteOther);
        }
        return;
    }
    // The save failed: the user is told why, and nothing of the original is lost.
    QCOMPARE(seen.value("dialogs").toString(), QStringLiteral("QMessageBox: Error"));
    QCOMPARE(seen.value("message").toString(), QStringLiteral("Unable to save image."));
    QCOMPARE(seen.value("reason").toString(), reason);
    QVERIFY(seen.value("modified").toBool());
    if (fault == QLatin1String("delete folder")) {
        QVERIFY(!QFileInfo::exists(folder));
        return;
    }
    if (fault != QLatin1String("folder")) {
        const QByteArray now = readAll(target);
        if (now != original)
            figures.bytesLost += original.size();
        QCOMPARE(now, original);
    }
    const QStringList after = entriesOf(folder);
    figures.leftovers += qMax(0, int(after.size() - before.size()));
    QCOMPARE(after, before);
}

void TestSaveFaults::killedMidSaveLeavesOldOrNewFile()
{
    const QString folder = freshFolder(QStringLiteral("killed"));
    const QString target = QDir(folder).filePath(QStringLiteral("picture.bmp"));
    // Uncompressed, so that a good part of each save is spent writing rather than encoding.
    const QImage images[] = {noise(QSize(1200, 1200), 1), noise(QSize(1200, 1200), 2)};
    QElapsedTimer timer;
    timer.start();
    QVERIFY(ImageFile::write(images[0], target));
    const int saveMs = int(qMax<qint64>(timer.elapsed(), 5));
    QByteArray versions[2];
    versions[0] = readAll(target);
    QVERIFY(ImageFile::write(images[1], target));
    versions[1] = readAll(target);

    QRandomGenerator random(2024);
    const int kills = 24;
    int leftovers = 0;
    for (int i = 0; i < kills; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--kill-child"), target});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(60000));
        // Some turns into the loop, as the child tells them, then at a moment of no particular
        // turn: a random part of a save's time later. That pause waits for nothing; it is where
        // the kill lands.
        const int lines = 1 + int(random.bounded(4));
        int told = int(child.readAllStandardOutput().count('\n'));
        while (told < lines && child.waitForReadyRead(60000))
            told += int(child.readAllStandardOutput().count('\n'));
        QVERIFY(told >= lines);
        QTest::qSleep(int(random.bounded(quint32(saveMs))) + 1);
        child.kill();
        QVERIFY(child.waitForFinished());
        figures.tries[QStringLiteral("killed mid-save")] += 1;

        const QByteArray now = readAll(target);
        const bool whole = now == versions[0] || now == versions[1];
        if (!whole)
            figures.bytesLost += versions[0].size();
        QVERIFY2(whole, qPrintable(QStringLiteral("kill %1 left %2 bytes").arg(i).arg(now.size())));
        const QStringList entries = entriesOf(folder);
        // A kill between linking the finished temporary file in under a name of its own and
        // renaming it over the target, a few microseconds, leaves that complete copy behind: the
        // system has no way to replace a file by an unnamed one in one step.
        for (const QString &entry : entries) {
            if (entry == QLatin1String("picture.bmp"))
                continue;
            const QByteArray copy = readAll(QDir(folder).filePath(entry));
            QVERIFY2(
                copy == versions[0] || copy == versions[1],
                qPrintable(QStringLiteral("kill %1 left a partial file %2").arg(i).arg(entry)));
            ++leftovers;
            QFile::remove(QDir(folder).filePath(entry));
        }
    }
    figures.leftovers += leftovers;
    if (leftovers)
        qInfo("%d of %d kills landed between link and rename and left a complete copy", leftovers,
              kills);
}

int main(int argc, char **argv)
{
    const bool saveChild = argc > 2 && qstrcmp(argv[1], "--save-child") == 0;
    const bool killChild = argc > 2 && qstrcmp(argv[1], "--kill-child") == 0;
    if (saveChild && !dropPrivileges())
        return 5;
    if (!saveChild && !killChild) {
        // Before any thread starts: mounts made from here on are the test's alone.
        privateMounts = ::unshare(CLONE_NEWNS) == 0 &&
                        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }
    QApplication app(argc, argv);
    if (saveChild)
        return runSaveChild(QString::fromLocal8Bit(argv[2]));
    if (killChild)
        return runKillChild(QString::fromLocal8Bit(argv[2]));
    TestSaveFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savefaults.moc"
