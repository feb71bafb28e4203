#include "RecoveryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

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

bool isPlainFolder(const QFileInfo &info)
{
    return info.isDir() && !info.isSymLink();
}
} // namespace

struct RecoveryStore::Claim
{
    QString folder;
    std::unique_ptr<QLockFile> lock;
};

RecoveryStore::RecoveryStore(const QString &root) : rootPath(root) {}

RecoveryStore::~RecoveryStore()
{
    if (lock)
        QDir(rootPath).rmdir(instanceId);
}

QString RecoveryStore::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/recovery");
}

bool RecoveryStore::open(QString *errorString)
{
    if (lock)
        return true;
    if (!QDir().mkpath(rootPath))
        return fail(
            errorString,
            tr("The folder \"%1\" could not be made.").arg(QDir::toNativeSeparators(rootPath)));
    // Copies of the user's pictures are for the user's eyes only.
    QFile::setPermissions(rootPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The lock comes first: a folder is never seen without it while its editor runs.
    auto newLock = std::make_unique<QLockFile>(rootPath + QLatin1Char('/') + id + lockSuffix);
    if (!newLock->tryLock(0))
        return fail(errorString, tr("The recovery folder could not be locked."));
    if (!QDir(rootPath).mkdir(id))
        return fail(errorString, tr("The folder \"%1\" could not be made.")
                                     .arg(QDir::toNativeSeparators(rootPath + '/' + id)));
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
    return lock ? rootPath + QLatin1Char('/') + instanceId : QString();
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
    QFile::remove(imageFile(id));
    QFile::remove(descriptionFile(id));
}

QVector<RecoveryStore::Entry> RecoveryStore::entries() const
{
    return lock ? entriesIn(folder()) : QVector<Entry>();
}

void RecoveryStore::finish()
{
    if (!lock)
        return;
    QDir(folder()).removeRecursively();
    lock.reset();
    instanceId.clear();
}

QVector<RecoveryStore::Entry> RecoveryStore::entriesIn(const QString &folder)
{
    QVector<Entry> found;
    const QDir dir(folder);
    const QFileInfoList images =
        dir.entryInfoList({QStringLiteral("*") + imageSuffix}, QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &image : images) {
        Entry entry;
        entry.imagePath = image.absoluteFilePath();
        entry.savedAt = image.lastModified();
        // A missing or damaged description still leaves the picture worth recovering.
        QFile file(dir.filePath(image.completeBaseName() + descriptionSuffix));
        if (file.open(QIODevice::ReadOnly) && file.size() <= maximumDescriptionBytes) {
            const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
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
    QStringList names;
    const QDir dir(rootPath);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (isPlainFolder(info))
            names << info.fileName();
    }
    // A lock without its folder is what an editor that had just started leaves behind.
    for (const QFileInfo &info :
         dir.entryInfoList({QStringLiteral("*") + lockSuffix}, QDir::Files | QDir::NoSymLinks))
        names << info.completeBaseName();
    names.removeDuplicates();
    names.removeAll(instanceId);
    for (const auto &claim : claims)
        names.removeAll(QFileInfo(claim->folder).fileName());

    QVector<Entry> found;
    for (const QString &name : qAsConst(names)) {
        auto claimLock = std::make_unique<QLockFile>(dir.filePath(name + lockSuffix));
        // Stale only when the editor that holds it is gone, however long it has run.
        claimLock->setStaleLockTime(0);
        if (!claimLock->tryLock(0))
            continue;
        const QString folder = dir.filePath(name);
        const QVector<Entry> entries =
            isPlainFolder(QFileInfo(folder)) ? entriesIn(folder) : QVector<Entry>();
        if (entries.isEmpty()) {
            if (isPlainFolder(QFileInfo(folder)))
                QDir(folder).removeRecursively();
            continue;
        }
        found += entries;
        claims.push_back(std::make_unique<Claim>(Claim{folder, std::move(claimLock)}));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Entry &a, const Entry &b) { return a.savedAt < b.savedAt; });
    return found;
}

QString RecoveryStore::adopt(const Entry &entry)
{
    if (!open())
        return QString();
    const QString id = newId();
    // The description goes first: should this be interrupted, the copy is still where it was,
    // whole, or here with its description.
    if (!saveBytes(descriptionFile(id), description(entry.documentPath, entry.savedAt), nullptr))
        return QString();
    if (!QFile::rename(entry.imagePath, imageFile(id))) {
        QFile::remove(descriptionFile(id));
        return QString();
    }
    const QFileInfo image(entry.imagePath);
    QFile::remove(image.absoluteDir().filePath(image.completeBaseName() + descriptionSuffix));
    return id;
}

void RecoveryStore::discard(const Entry &entry)
{
    const QFileInfo image(entry.imagePath);
    QFile::remove(entry.imagePath);
    QFile::remove(image.absoluteDir().filePath(image.completeBaseName() + descriptionSuffix));
}

void RecoveryStore::releaseClaimed()
{
    for (const auto &claim : claims) {
        if (entriesIn(claim->folder).isEmpty())
            QDir(claim->folder).removeRecursively();
    }
    // Each lock file goes with its lock.
    claims.clear();
}
