#pragma once

#include "PrivateFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class QImage;
class QLockFile;

// The recovery folder: copies of modified documents that outlive a crash, a kill or a logout.
// Each running editor keeps its copies in a folder of its own, named by a random id, beside a
// lock file of the same name that it holds while it runs. The copies in a folder whose lock no
// living editor holds are abandoned: those are the ones offered at the next start, so that two
// editors running at once never take each other's.
//
// A copy is a PNG file with a small JSON file beside it that names the document's own file. Their
// names are the store's own counter, never taken from the document. Every file is written under a
// temporary name in the same folder and renamed over the old one once complete, so a crash while
// writing leaves the previous copy whole.
//
// The folders are the store's own (PrivateFolder): a root that is a link, or another user's, is
// refused, recovery is then off for the session and stderr says so once. Only the store's own files
// are removed, by name, and a folder only once it is empty; a description is read only when it is
// a small plain file, so that a FIFO or a device in its place neither stops the start nor floods
// the memory.
class RecoveryStore
{
    Q_DECLARE_TR_FUNCTIONS(RecoveryStore)
public:
    // A copy found in the folder of an editor that ended.
    struct Entry
    {
        QString imagePath;
        // The document's own file; empty for a document that was never saved, or when the
        // description beside the image is missing or unreadable.
        QString documentPath;
        QDateTime savedAt;
    };

    // The stores of all editors of this user go into `root`, which is made when first needed.
    explicit RecoveryStore(const QString &root = defaultRoot());
    // Gives up this editor's lock and the claimed ones; copies stay where they are (an editor that
    // ends without finish() leaves them to be recovered), but an empty folder goes.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    // The user's cache folder + "/recovery".
    static QString defaultRoot();
    QString root() const { return rootPath; }

    // Takes this editor's lock and makes its folder, once; false, with the reason, when the
    // folder cannot be made.
    bool open(QString *errorString = nullptr);
    bool isOpen() const;
    // This editor's folder, empty until open().
    QString folder() const;
    // A name for a new document's copy.
    QString newId();

    // Files only, so a worker may call these once open() succeeded; calls for one id must not
    // overlap. write() stores `image` as the copy of the document at `documentPath`.
    bool write(const QString &id, const QImage &image, const QString &documentPath,
               QString *errorString = nullptr) const;
    void remove(const QString &id) const;
    // The copies in this editor's folder, for a look from outside.
    QVector<Entry> entries() const;

    // The end of a normal run: removes this editor's folder and gives up its lock.
    void finish();

    // Takes the lock of every folder whose editor has ended and returns the copies in them, oldest
    // first; folders without a copy are removed. The locks are held until releaseClaimed().
    QVector<Entry> claimAbandoned();
    // Moves a claimed copy into this editor's folder and returns its new id, or an empty string
    // when it could not be moved (it then stays where it was).
    QString adopt(const Entry &entry);
    void discard(const Entry &entry);
    // Gives up the claimed folders: empty ones are removed, the others keep their copies for the
    // next start.
    void releaseClaimed();

    static QVector<Entry> entriesIn(const QString &folder);

    // Why this store keeps no copies: its root was refused. Empty otherwise.
    QString refusal() const { return refused; }

private:
    struct Claim;
    bool openRoot(PrivateFolder::Mode mode, QString *errorString);
    Claim *claimOf(const Entry &entry) const;
    QString imageFile(const QString &id) const;
    QString descriptionFile(const QString &id) const;
    static QVector<Entry> entriesIn(const PrivateFolder &folder);
    static void removeOwnFiles(const PrivateFolder &folder);

    QString rootPath;
    PrivateFolder rootFolder;
    PrivateFolder ownFolder;
    QString refused;
    QString instanceId;
    std::unique_ptr<QLockFile> lock;
    int lastId = 0;
    std::vector<std::unique_ptr<Claim>> claims;
};
