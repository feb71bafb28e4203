// The recovery folder: copies written whole and read back, and the locks that keep the copies of
// a running editor from being offered to another. An editor that died is this same program run as
// a child with --abandon ROOT: it writes a copy and ends at once, as a crash would, without
// cleaning up. A next start is the child with --claim ROOT, which prints what it was offered.

#include "PlantedFiles.h"
#include "RecoveryStore.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char abandonFlag[] = "--abandon";
const char claimFlag[] = "--claim";
const char refusalWarning[] = "Documents are not kept for recovery";

// Every component fits in 16 bits: at x = 39 red is 58500 and alpha 42135, and at y = 29 green is
// 60900. The steps are not multiples of 257, so a detour through 8 bits would show: 1500 would
// come back as 1542. A format that cannot hold all this stores what it can, and tests compare with
// the stored picture.
QImage stripes(QImage::Format format)
{
    QImage image(40, 30, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y,
                                QColor::fromRgba64(quint16(x * 1500), quint16(y * 2100),
                                                   quint16(40000), quint16(65535 - x * 600)));
    return image;
}

// Compares colours at 16 bits per component. QImage's own == also demands equal formats, and a
// picture read back from a file may have another format than the one written.
bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixelColor(x, y).rgba64() != b.pixelColor(x, y).rgba64())
                return false;
    return true;
}

// Runs in the child process. The exit code is its only report: 2 when the copy could not be
// written, 0 when it was.
int abandonChild(const QString &root)
{
    RecoveryStore store(root);
    if (!store.open() || !store.write(store.newId(), stripes(QImage::Format_ARGB32),
                                      QStringLiteral("/pictures/left behind.png")))
        return 2;
    // _Exit() runs no destructors, so the store cannot tidy up and its lock and folder stay behind
    // as after a crash. A plain return would destroy the store in the ordinary way.
    std::_Exit(0);
}

// Prints "offered N", then each copy's document path, and leaves the copies undecided.
int claimChild(const QString &root)
{
    capChildMemory();
    RecoveryStore store(root);
    const QVector<RecoveryStore::Entry> entries = store.claimAbandoned();
    QTextStream out(stdout);
    out << "offered " << entries.size() << '\n';
    for (const RecoveryStore::Entry &entry : entries)
        out << "path " << entry.documentPath << '\n';
    store.releaseClaimed();
    return 0;
}

// A copy left by an editor that has ended without cleaning up.
bool abandonCopyIn(const QString &root)
{
    // A real process is needed so that the lock left behind belongs to one that no longer runs.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString(abandonFlag), root});
    return child.waitForFinished(30000) && child.exitCode() == 0;
}

// What a next start printed, or "hung" when it did not end.
QStringList nextStart(const QString &root, QString *errors)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString(claimFlag), root});
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        return {QStringLiteral("hung")};
    }
    *errors = QString::fromLocal8Bit(child.readAllStandardError());
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {QStringLiteral("failed")};
    return QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Hidden files are included so that stray temporary files show up too. Paths are relative to
// `root` and sorted, since the iterator promises no order. Empty folders do not appear.
QStringList filesUnder(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}
} // namespace

class TestRecoveryStore : public QObject
{
    Q_OBJECT
private slots:
    void copyReadsBackWithItsPath_data();
    void copyReadsBackWithItsPath();
    void namesComeFromTheStoreNotTheDocument();
    void damagedDescriptionStillOffersThePicture();
    void nothingIsMadeUntilOpened();
    void finishLeavesNoFile();
    void copiesOfARunningEditorAreNotClaimed();
    void copiesOfADeadEditorAreClaimedOnce();
    void claimedCopiesAreAdoptedDiscardedOrKept();
    void plantedStateIsLeftAlone_data();
    void plantedStateIsLeftAlone();
};

void TestRecoveryStore::copyReadsBackWithItsPath_data()
{
    // The format travels as an int and is cast back in the test, so the column needs no metatype
    // of its own.
    QTest::addColumn<int>("format");
    QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
    QTest::newRow("RGB32") << int(QImage::Format_RGB32);
    QTest::newRow("Grayscale8") << int(QImage::Format_Grayscale8);
    // Deep colour stays deep.
    QTest::newRow("RGBA64") << int(QImage::Format_RGBA64);
}

void TestRecoveryStore::copyReadsBackWithItsPath()
{
    QFETCH(int, format);
    QTemporaryDir root;
    RecoveryStore store(root.path());
    QVERIFY(store.open());
    const QImage image = stripes(QImage::Format(format));
    const QString id = store.newId();
    QVERIFY(store.write(id, image, QStringLiteral("/pictures/first.png")));
    // A second copy replaces the first.
    QVERIFY(store.write(id, image, QStringLiteral("/pictures/renamed.png")));

    const QVector<RecoveryStore::Entry> entries = store.entries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().documentPath, QStringLiteral("/pictures/renamed.png"));
    // The saving time is the clock's at writing, so a minute either way is ample tolerance.
    QVERIFY(qAbs(entries.first().savedAt.secsTo(QDateTime::currentDateTime())) < 60);
    QVERIFY(samePixels(QImageReader(entries.first().imagePath).read(), image));
    // Nothing but the copy and its description: no temporary file is left.
    QCOMPARE(QDir(store.folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestRecoveryStore::namesComeFromTheStoreNotTheDocument()
{
    QTemporaryDir root;
    RecoveryStore store(root.path());
    QVERIFY(store.open());
    // The path tries to climb out of the folder and holds characters awkward in file names. It may
    // appear only inside the description, while the files are named by newId().
    const QString hostile = QStringLiteral("../../escaped/\n*.png");
    QVERIFY(store.write(store.newId(), stripes(QImage::Format_RGB32), hostile));
    QVERIFY(store.write(store.newId(), stripes(QImage::Format_RGB32), QString()));
    const QString folder = QDir(root.path()).relativeFilePath(store.folder());
    // This is the complete sorted listing. The lock lies beside the folder, not in it, and comes
    // first because "." sorts before "/".
    QCOMPARE(filesUnder(root.path()),
             QStringList({folder + ".lock", folder + "/document-1.json", folder + "/document-1.png",
                          folder + "/document-2.json", folder + "/document-2.png"}));
    QStringList paths;
    for (const RecoveryStore::Entry &entry : store.entries())
        paths << entry.documentPath;
    paths.sort();
    QCOMPARE(paths, QStringList({QString(), hostile}));
}

void TestRecoveryStore::damagedDescriptionStillOffersThePicture()
{
    QTemporaryDir root;
    RecoveryStore store(root.path());
    QVERIFY(store.open());
    // The id is spelled out instead of taken from newId(), so the name of the description file to
    // damage is known.
    QVERIFY(store.write(QStringLiteral("document-1"), stripes(QImage::Format_RGB32),
                        QStringLiteral("/pictures/a.png")));
    QFile description(store.folder() + QStringLiteral("/document-1.json"));
    QVERIFY(description.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Damaged in two ways: the JSON breaks off, and the path is a number instead of a string.
    description.write("{\"documentPath\": 42, ");
    description.close();
    const QVector<RecoveryStore::Entry> entries = store.entries();
    QCOMPARE(entries.size(), 1);
    QVERIFY(entries.first().documentPath.isEmpty());
    // A valid time is expected even though the description is unusable, so it has to be obtainable
    // without it.
    QVERIFY(entries.first().savedAt.isValid());
}

void TestRecoveryStore::nothingIsMadeUntilOpened()
{
    QTemporaryDir parent;
    const QString root = parent.filePath(QStringLiteral("recovery"));
    {
        // The calls a start makes when there is nothing to recover. The inner block ends before
        // the check, so the destructor is covered as well: it must not create the folder either.
        RecoveryStore store(root);
        QVERIFY(store.claimAbandoned().isEmpty());
        store.releaseClaimed();
        store.newId();
    }
    QVERIFY(!QFileInfo::exists(root));
}

void TestRecoveryStore::finishLeavesNoFile()
{
    QTemporaryDir root;
    RecoveryStore store(root.path());
    QVERIFY(store.open());
    QVERIFY(store.write(store.newId(), stripes(QImage::Format_RGB32), QString()));
    store.finish();
    QVERIFY(filesUnder(root.path()).isEmpty());
    // filesUnder() would overlook an empty folder, so the folder's entries are checked as well.
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // An editor that ends with nothing to keep, however it ends, leaves no folder either.
    {
        // Neither write() nor finish() is called here: the destructor alone has to remove the
        // folder and its lock.
        RecoveryStore other(root.path());
        QVERIFY(other.open());
    }
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestRecoveryStore::copiesOfARunningEditorAreNotClaimed()
{
    QTemporaryDir root;
    RecoveryStore running(root.path());
    QVERIFY(running.open());
    QVERIFY(running.write(running.newId(), stripes(QImage::Format_RGB32), QString()));

    // Both stores live in the same process, and the lock must keep them apart even so.
    RecoveryStore starting(root.path());
    QVERIFY(starting.claimAbandoned().isEmpty());
    // Releasing when nothing was claimed must leave the running editor's copies alone.
    starting.releaseClaimed();
    QCOMPARE(running.entries().size(), 1);
}

void TestRecoveryStore::copiesOfADeadEditorAreClaimedOnce()
{
    QTemporaryDir root;
    QVERIFY(abandonCopyIn(root.path()));
    // An editor that died just after taking its lock leaves a lock and an empty folder.
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("empty")));
    // A lock bears its folder's name with .lock added, so this one belongs to the folder "empty".
    QFile emptyLock(root.filePath(QStringLiteral("empty.lock")));
    QVERIFY(emptyLock.open(QIODevice::WriteOnly));
    emptyLock.write("999999999\ncanvaro-studio\n\n");
    // Closed so that the contents are on disk before claimAbandoned() reads them.
    emptyLock.close();

    RecoveryStore first(root.path());
    const QVector<RecoveryStore::Entry> claimed = first.claimAbandoned();
    QCOMPARE(claimed.size(), 1);
    QCOMPARE(claimed.first().documentPath, QStringLiteral("/pictures/left behind.png"));
    QVERIFY(
        samePixels(QImageReader(claimed.first().imagePath).read(), stripes(QImage::Format_ARGB32)));
    // claimAbandoned() clears away a dead editor's folder that holds no copies, together with its
    // lock, and it yields no entry, which is why only one copy was claimed.
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("empty"))));
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("empty.lock"))));

    // A second editor starting meanwhile sees nothing to recover...
    RecoveryStore second(root.path());
    QVERIFY(second.claimAbandoned().isEmpty());
    // ...and the copy is offered again once the first gives it up undecided.
    first.releaseClaimed();
    // The same store may claim again: its earlier empty result is not final.
    QCOMPARE(second.claimAbandoned().size(), 1);
}

void TestRecoveryStore::claimedCopiesAreAdoptedDiscardedOrKept()
{
    QTemporaryDir root;
    // Each child leaves a folder of its own, so the three copies can meet three different fates.
    QVERIFY(abandonCopyIn(root.path()));
    QVERIFY(abandonCopyIn(root.path()));
    QVERIFY(abandonCopyIn(root.path()));
    {
        RecoveryStore store(root.path());
        const QVector<RecoveryStore::Entry> claimed = store.claimAbandoned();
        QCOMPARE(claimed.size(), 3);
        // open() has not been called on this store: adopt() itself sees to the folder the copy
        // moves into.
        const QString id = store.adopt(claimed.at(0));
        QVERIFY(!id.isEmpty());
        store.discard(claimed.at(1));
        // Comes after adopt() and discard(), and gives back just what neither of them has dealt
        // with.
        store.releaseClaimed();

        // The adopted copy is this editor's now, with its path; the discarded one's folder is
        // gone, and the third is left for the next start.
        const QVector<RecoveryStore::Entry> own = store.entries();
        QCOMPARE(own.size(), 1);
        QCOMPARE(own.first().documentPath, QStringLiteral("/pictures/left behind.png"));
        // Adopting is not saving again: the time stays that of the original copy.
        QCOMPARE(own.first().savedAt, claimed.at(0).savedAt);
        QVERIFY(
            samePixels(QImageReader(own.first().imagePath).read(), stripes(QImage::Format_ARGB32)));
        // Two folders remain: this store's own, now holding the adopted copy, and the undecided
        // one. Those the adopted and the discarded copies came from are gone.
        QCOMPARE(QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
        // Removes the adopted copy, so that the next store finds only the undecided one.
        store.finish();
    }
    RecoveryStore next(root.path());
    QCOMPARE(next.claimAbandoned().size(), 1);
}

enum class Planted
{
    RootIsALink,
    AnotherUsersRoot,
    EditorsFolderIsALink,
    OthersFilesInAnAbandonedFolder,
    LockIsAFifo,
    DescriptionIsAFifo,
    DescriptionIsALinkToDevZero,
    DescriptionIsALinkToAFile,
    DescriptionIsTooLarge
};
Q_DECLARE_METATYPE(Planted)

void TestRecoveryStore::plantedStateIsLeftAlone_data()
{
    QTest::addColumn<Planted>("planted");
    // What the next start offers: how many copies, and the document path of each.
    QTest::addColumn<int>("offered");
    // Whether the root is refused: recovery is off then, and stderr says so once.
    QTest::addColumn<bool>("refused");
    // Once the target's folders without a copy were deleted, with all they held.
    QTest::newRow("root is a link to another folder") << Planted::RootIsALink << 0 << true;
    QTest::newRow("another user's root") << Planted::AnotherUsersRoot << 0 << true;
    QTest::newRow("an editor's folder is a link") << Planted::EditorsFolderIsALink << 0 << false;
    // Once deleted with the folder they were in.
    QTest::newRow("others' files in an abandoned folder")
        << Planted::OthersFilesInAnAbandonedFolder << 0 << false;
    // QLockFile reads a lock it cannot take: a FIFO stopped the start.
    QTest::newRow("a lock is a FIFO") << Planted::LockIsAFifo << 0 << false;
    // A FIFO stopped the start; /dev/zero was read until 2 GB were in memory.
    QTest::newRow("a description is a FIFO") << Planted::DescriptionIsAFifo << 1 << false;
    QTest::newRow("a description is a link to /dev/zero")
        << Planted::DescriptionIsALinkToDevZero << 1 << false;
    QTest::newRow("a description is a link to a file")
        << Planted::DescriptionIsALinkToAFile << 1 << false;
    QTest::newRow("a description larger than any") << Planted::DescriptionIsTooLarge << 1 << false;
}

// Whatever was planted in or for the recovery folder survives the next start unchanged, apart from
// the store's own stale files; the start ends, and a copy whose description cannot be read is
// offered without its document's path.
void TestRecoveryStore::plantedStateIsLeftAlone()
{
    QFETCH(Planted, planted);
    QFETCH(int, offered);
    QFETCH(bool, refused);
    QTemporaryDir top;
    const QString root = top.filePath(QStringLiteral("recovery"));
    const QString elsewhere = top.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere + QStringLiteral("/photos")));
    QVERIFY(QDir().mkpath(elsewhere + QStringLiteral("/album")));
    QFile photo(elsewhere + QStringLiteral("/photos/photo.jpg"));
    QVERIFY(photo.open(QIODevice::WriteOnly) && photo.write("a photo") > 0);
    photo.close();
    // The folder of the editor that abandoned its copy in `folder`: the one with a lock beside it.
    const auto onlyFolderIn = [](const QString &folder) {
        const QStringList locks = QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files);
        return locks.size() == 1
                   ? QDir(folder).filePath(QFileInfo(locks.first()).completeBaseName())
                   : QString();
    };
    const auto replaceDescription = [&](const std::function<bool(const QByteArray &)> &plant) {
        QVERIFY(abandonCopyIn(root));
        const QString description = onlyFolderIn(root) + QStringLiteral("/document-1.json");
        QVERIFY(QFile::remove(description));
        QVERIFY(plant(QFile::encodeName(description)));
    };
    QStringList gone;
    switch (planted) {
    case Planted::RootIsALink:
        QVERIFY(abandonCopyIn(elsewhere));
        QVERIFY(QFile::link(elsewhere, root));
        break;
    case Planted::AnotherUsersRoot:
        QVERIFY(abandonCopyIn(root));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/photos")));
        if (chown(QFile::encodeName(root).constData(), 65534, 65534) != 0)
            QSKIP("No folder of another user can be made here (the test is not root)");
        break;
    case Planted::EditorsFolderIsALink:
        QVERIFY(abandonCopyIn(elsewhere));
        QVERIFY(QDir().mkpath(root));
        QVERIFY(chmod(QFile::encodeName(root).constData(), 0700) == 0);
        QVERIFY(QFile::link(onlyFolderIn(elsewhere),
                            root + QStringLiteral("/0f8fad5b-d9cb-469f-a165-70867728950e")));
        break;
    case Planted::OthersFilesInAnAbandonedFolder: {
        const QString folder = root + QStringLiteral("/0f8fad5b-d9cb-469f-a165-70867728950e");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(chmod(QFile::encodeName(root).constData(), 0700) == 0);
        QVERIFY(chmod(QFile::encodeName(folder).constData(), 0700) == 0);
        QFile notes(folder + QStringLiteral("/notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("notes") > 0);
        // A copy's temporary file, left by a crash while it was written, is the store's own.
        QFile stale(folder + QStringLiteral("/document-3.png.Ab12Cd"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        gone << QStringLiteral("recovery/0f8fad5b-d9cb-469f-a165-70867728950e/"
                               "document-3.png.Ab12Cd file %1 ")
                        .arg(geteuid()) +
                    QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha1).toHex();
        break;
    }
    case Planted::LockIsAFifo: {
        QVERIFY(abandonCopyIn(root));
        const QByteArray lock = QFile::encodeName(onlyFolderIn(root) + QStringLiteral(".lock"));
        QVERIFY(unlink(lock.constData()) == 0 && mkfifo(lock.constData(), 0600) == 0);
        break;
    }
    case Planted::DescriptionIsAFifo:
        replaceDescription([](const QByteArray &path) { return mkfifo(path, 0600) == 0; });
        break;
    case Planted::DescriptionIsALinkToDevZero:
        replaceDescription([](const QByteArray &path) { return symlink("/dev/zero", path) == 0; });
        break;
    case Planted::DescriptionIsALinkToAFile: {
        QFile described(elsewhere + QStringLiteral("/described.json"));
        QVERIFY(described.open(QIODevice::WriteOnly));
        described.write(R"({"documentPath": "/pictures/followed.png"})");
        described.close();
        replaceDescription([&](const QByteArray &path) {
            return symlink(QFile::encodeName(described.fileName()).constData(), path) == 0;
        });
        break;
    }
    case Planted::DescriptionIsTooLarge:
        replaceDescription([](const QByteArray &path) {
            QFile file(QFile::decodeName(path));
            return file.open(QIODevice::WriteOnly) &&
                   file.write(R"({"documentPath": "/pictures/large.png"})") > 0 &&
                   file.write(QByteArray(100 * 1024, ' ')) > 0;
        });
        break;
    }
    const QStringList before = plantedSnapshot(top.path());

    QString errors;
    const QStringList lines = nextStart(root, &errors);
    QStringList expected{QStringLiteral("offered %1").arg(offered)};
    for (int i = 0; i < offered; ++i)
        expected << QStringLiteral("path ");
    QCOMPARE(lines, expected);
    QCOMPARE(errors.count(QLatin1String(refusalWarning)), refused ? 1 : 0);
    // The lock of an editor that ended is the store's own, and goes with the claim on it.
    const QRegularExpression notALock(QStringLiteral("^(?!.*\\.lock file )"));
    QStringList after = before.filter(notALock);
    for (const QString &line : qAsConst(gone))
        QVERIFY(after.removeOne(line));
    QCOMPARE(plantedSnapshot(top.path()).filter(notALock), after);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], abandonFlag) == 0)
        return abandonChild(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], claimFlag) == 0)
        return claimChild(QString::fromLocal8Bit(argv[2]));
    TestRecoveryStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recoverystore.moc"
