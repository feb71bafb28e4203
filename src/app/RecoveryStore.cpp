#include "RecoveryStore.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
const char imageSuffix[] = ".png";
const char descriptionSuffix[] = ".json";
const char lockSuffix[] = ".lock";
const char documentPathKey[] = "documentPath";
const char savedAtKey[] = "savedAt";
// Qt's PNG writer turns quality 80 into zlib level 1: the copy is written about twice as fast as
// at the default level and is still compressed.
constexpr int fastPngQuality = 80;
// A description is a line of JSON; anything much longer is not one of ours.
constexpr qint64 maximumDescriptionBytes = 64 * 1024;
// A lock holds a process id, a program name and a host name.
constexpr qint64 maximumLockBytes = 4 * 1024;

bool fail(QString *errorString, const QString &reason)
{
    if (errorString)
        *errorString = reason;
    return false;
}

bool saveBytes(const QString &path, const QByteArray &bytes, QString *errorString)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(errorString, file.errorString());
    return true;
}

QByteArray description(const QString &documentPath, const QDateTime &savedAt)
{
    QJsonObject object;
    object.insert(QLatin1String(documentPathKey), documentPath);
    object.insert(QLatin1String(savedAtKey), savedAt.toUTC().toString(Qt::ISODateWithMs));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The store's own names: "document-N.png" and ".json", and the temporary files QSaveFile writes
// them under (the name and six characters).
bool isOwnFile(const QString &name)
{
    static const QRegularExpression own(
        QStringLiteral("^document-[0-9]+\\.(png|json)(\\.[A-Za-z0-9]{6})?$"));
    return own.match(name).hasMatch();
}

bool isOwnImage(const QString &name)
{
    return isOwnFile(name) && name.endsWith(QLatin1String(imageSuffix));
}

QString baseName(const QString &imageName)
{
    return imageName.left(imageName.size() - int(qstrlen(imageSuffix)));
}

// QLockFile reads a lock it cannot take to see whether it is stale: only a small plain file, or
// none, may be there.
bool isUsableLock(const PrivateFolder &root, const QString &name)
{
    struct stat info
    {
    };
    if (fstatat(root.descriptor(), QFile::encodeName(name).constData(), &info,
                AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode) && info.st_size <= maximumLockBytes;
}
} // namespace

struct RecoveryStore::Claim
{
    QString name;
    PrivateFolder folder;
    std::unique_ptr<QLockFile> lock;
};

RecoveryStore::RecoveryStore(const QString &root) : rootPath(root) {}

RecoveryStore::~RecoveryStore()
{
    if (lock)
        rootFolder.removeFolder(instanceId);
}

QString RecoveryStore::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/recovery");
}

bool RecoveryStore::openRoot(PrivateFolder::Mode mode, QString *errorString)
{
    if (rootFolder.isOpen())
        return true;
    if (!refused.isEmpty())
        return fail(errorString, refused);
    QString reason;
    switch (rootFolder.open(rootPath, mode, &reason)) {
    case PrivateFolder::Outcome::Open:
        return true;
    case PrivateFolder::Outcome::Missing:
        return false;
    case PrivateFolder::Outcome::Refused:
        // For good: whatever was planted there stays planted for this session.
        refused = reason;
        qWarning("%s", qPrintable(tr("Documents are not kept for recovery: %1").arg(reason)));
        break;
    case PrivateFolder::Outcome::Failed:
        break;
    }
    return fail(errorString, reason);
}

bool RecoveryStore::open(QString *errorString)
{
    if (lock)
        return true;
    if (!openRoot(PrivateFolder::Mode::Create, errorString))
        return false;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The lock comes first: a folder is never seen without it while its editor runs.
    auto newLock = std::make_unique<QLockFile>(rootFolder.filePath(id + lockSuffix));
    if (!newLock->tryLock(0))
        return fail(errorString, tr("The recovery folder could not be locked."));
    QString reason;
    if (ownFolder.openIn(rootFolder, id, PrivateFolder::Mode::Create, &reason) !=
        PrivateFolder::Outcome::Open)
        return fail(errorString, reason);
    instanceId = id;
    lock = std::move(newLock);
    return true;
}

bool RecoveryStore::isOpen() const
{
    return bool(lock);
}

QString RecoveryStore::folder() const
{
    return lock ? ownFolder.path() : QString();
}

QString RecoveryStore::newId()
{
    return QStringLiteral("document-%1").arg(++lastId);
}

QString RecoveryStore::imageFile(const QString &id) const
{
    return folder() + QLatin1Char('/') + id + imageSuffix;
}

QString RecoveryStore::descriptionFile(const QString &id) const
{
    return folder() + QLatin1Char('/') + id + descriptionSuffix;
}

bool RecoveryStore::write(const QString &id, const QImage &image, const QString &documentPath,
                          QString *errorString) const
{
    if (!lock)
        return fail(errorString, tr("The recovery folder is not open."));
    // The description goes first: a copy is listed by its image, which must never be found
    // without the path it belongs to (a crash, or a reader, between the two writes).
    if (!saveBytes(descriptionFile(id), description(documentPath, QDateTime::currentDateTime()),
                   errorString))
        return false;
    // Encoded straight into the file: a copy of a large image is not held twice in memory. A
    // failed write marks the file, and commit() then leaves the previous copy in place.
    QSaveFile file(imageFile(id));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(errorString, file.errorString());
    QImageWriter writer(&file, "png");
    writer.setQuality(fastPngQuality);
    if (!writer.write(image)) {
        const QString reason =
            file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        file.cancelWriting();
        return fail(errorString, reason);
    }
    if (!file.commit())
        return fail(errorString, file.errorString());
    return true;
}

void RecoveryStore::remove(const QString &id) const
{
    if (!lock)
        return;
    ownFolder.removeFile(id + imageSuffix);
    ownFolder.removeFile(id + descriptionSuffix);
}

QVector<RecoveryStore::Entry> RecoveryStore::entries() const
{
    return lock ? entriesIn(ownFolder) : QVector<Entry>();
}

void RecoveryStore::finish()
{
    if (!lock)
        return;
    removeOwnFiles(ownFolder);
    ownFolder.close();
    rootFolder.removeFolder(instanceId);
    lock.reset();
    instanceId.clear();
}

void RecoveryStore::removeOwnFiles(const PrivateFolder &folder)
{
    for (const PrivateFolder::Item &item : folder.items()) {
        if (!item.isFolder && isOwnFile(item.name))
            folder.removeFile(item.name);
    }
}

QVector<RecoveryStore::Entry> RecoveryStore::entriesIn(const QString &folder)
{
    PrivateFolder dir;
    if (dir.open(folder, PrivateFolder::Mode::OpenOnly) != PrivateFolder::Outcome::Open)
        return {};
    return entriesIn(dir);
}

QVector<RecoveryStore::Entry> RecoveryStore::entriesIn(const PrivateFolder &folder)
{
    QVector<Entry> found;
    for (const PrivateFolder::Item &image : folder.items()) {
        if (image.isFolder || !isOwnImage(image.name))
            continue;
        Entry entry;
        entry.imagePath = folder.filePath(image.name);
        entry.savedAt = image.modified;
        // A missing or damaged description still leaves the picture worth recovering.
        QByteArray bytes;
        if (folder.readFile(baseName(image.name) + descriptionSuffix, maximumDescriptionBytes,
                            &bytes)) {
            const QJsonObject object = QJsonDocument::fromJson(bytes).object();
            entry.documentPath = object.value(QLatin1String(documentPathKey)).toString();
            const QDateTime savedAt = QDateTime::fromString(
                object.value(QLatin1String(savedAtKey)).toString(), Qt::ISODateWithMs);
            if (savedAt.isValid())
                entry.savedAt = savedAt;
        }
        found.append(entry);
    }
    return found;
}

QVector<RecoveryStore::Entry> RecoveryStore::claimAbandoned()
{
    QVector<Entry> found;
    if (!openRoot(PrivateFolder::Mode::OpenOnly, nullptr))
        return found;
    QStringList names;
    for (const PrivateFolder::Item &item : rootFolder.items()) {
        // A lock without its folder is what an editor that had just started leaves behind.
        if (item.isFolder)
            names << item.name;
        else if (item.name.endsWith(QLatin1String(lockSuffix)))
            names << item.name.left(item.name.size() - int(qstrlen(lockSuffix)));
    }
    names.removeDuplicates();
    names.removeAll(instanceId);
    for (const auto &claim : claims)
        names.removeAll(claim->name);

    for (const QString &name : qAsConst(names)) {
        if (name.isEmpty() || !isUsableLock(rootFolder, name + lockSuffix))
            continue;
        auto claimLock = std::make_unique<QLockFile>(rootFolder.filePath(name + lockSuffix));
        // Stale only when the editor that holds it is gone, however long it has run.
        claimLock->setStaleLockTime(0);
        if (!claimLock->tryLock(0))
            continue;
        PrivateFolder folder;
        const PrivateFolder::Outcome outcome =
            folder.openIn(rootFolder, name, PrivateFolder::Mode::OpenOnly);
        const QVector<Entry> entries =
            outcome == PrivateFolder::Outcome::Open ? entriesIn(folder) : QVector<Entry>();
        if (entries.isEmpty()) {
            if (outcome == PrivateFolder::Outcome::Open) {
                removeOwnFiles(folder);
                rootFolder.removeFolder(name);
            }
            continue;
        }
        found += entries;
        claims.push_back(
            std::make_unique<Claim>(Claim{name, std::move(folder), std::move(claimLock)}));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Entry &a, const Entry &b) { return a.savedAt < b.savedAt; });
    return found;
}

RecoveryStore::Claim *RecoveryStore::claimOf(const Entry &entry) const
{
    const QString folder = QFileInfo(entry.imagePath).path();
    for (const auto &claim : claims) {
        if (claim->folder.path() == folder)
            return claim.get();
    }
    return nullptr;
}

QString RecoveryStore::adopt(const Entry &entry)
{
    Claim *claim = claimOf(entry);
    if (!claim || !open())
        return QString();
    const QString name = QFileInfo(entry.imagePath).fileName();
    const QString id = newId();
    // The description goes first: should this be interrupted, the copy is still where it was,
    // whole, or here with its description.
    if (!saveBytes(descriptionFile(id), description(entry.documentPath, entry.savedAt), nullptr))
        return QString();
    if (!claim->folder.moveFile(name, ownFolder, id + imageSuffix)) {
        ownFolder.removeFile(id + descriptionSuffix);
        return QString();
    }
    claim->folder.removeFile(baseName(name) + descriptionSuffix);
    return id;
}

void RecoveryStore::discard(const Entry &entry)
{
    Claim *claim = claimOf(entry);
    if (!claim)
        return;
    const QString name = QFileInfo(entry.imagePath).fileName();
    if (!isOwnImage(name))
        return;
    claim->folder.removeFile(name);
    claim->folder.removeFile(baseName(name) + descriptionSuffix);
}

void RecoveryStore::releaseClaimed()
{
    for (const auto &claim : claims) {
        if (entriesIn(claim->folder).isEmpty()) {
            removeOwnFiles(claim->folder);
            claim->folder.close();
            rootFolder.removeFolder(claim->name);
        }
    }
    // Each lock file goes with its lock.
    claims.clear();
}
