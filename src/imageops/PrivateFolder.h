#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QVector>

struct stat;

// A folder the program keeps for itself, such as a cache: made 0700 when it is missing, opened
// without following a link in its own place (O_DIRECTORY | O_NOFOLLOW), and used only when it
// belongs to this user. What this class lists, reads, moves or removes in it is reached through
// the open folder, by name, and never through a link, so a link planted in its place or inside it
// leads nowhere else. Files are removed one by one by the caller's own names (unlinkat), never a
// whole tree.
class PrivateFolder
{
    Q_DECLARE_TR_FUNCTIONS(PrivateFolder)
public:
    enum class Mode
    {
        OpenOnly,
        // Makes the folder, and the folders above it, when missing.
        Create
    };
    enum class Outcome
    {
        Open,
        // OpenOnly, and there is nothing at the path.
        Missing,
        // Something was planted there: a link, something else than a folder, or another user's
        // folder. It is left alone.
        Refused,
        // The folder could not be made or opened (permissions, a full disk).
        Failed
    };
    // Something in the folder: only plain files and folders are listed, never links.
    struct Item
    {
        QString name;
        bool isFolder = false;
        QDateTime modified;
    };

    PrivateFolder() = default;
    ~PrivateFolder();
    PrivateFolder(PrivateFolder &&other) noexcept;
    PrivateFolder &operator=(PrivateFolder &&other) noexcept;
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    // `reason` tells why, in a sentence for the user, unless the outcome is Open or Missing.
    Outcome open(const QString &path, Mode mode, QString *reason = nullptr);
    // The folder `name` in `parent`, on the same terms.
    Outcome openIn(const PrivateFolder &parent, const QString &name, Mode mode,
                   QString *reason = nullptr);
    bool isOpen() const { return fd >= 0; }
    void close();
    // The descriptor, for calls relative to the folder (openat); -1 when closed.
    int descriptor() const { return fd; }
    QString path() const { return folderPath; }
    QString filePath(const QString &name) const;

    QVector<Item> items() const;
    // Reads the plain file `name` whole without blocking: a link, a FIFO, a device, or a file
    // larger than `maximumBytes` is not read.
    bool readFile(const QString &name, qint64 maximumBytes, QByteArray *bytes) const;
    // Removes the plain file `name`; a link, or anything else, stays.
    bool removeFile(const QString &name) const;
    // Removes the empty folder `name`.
    bool removeFolder(const QString &name) const;
    // Moves the plain file `name` to `newName` in `target`.
    bool moveFile(const QString &name, const PrivateFolder &target, const QString &newName) const;

private:
    Outcome adopt(int descriptor, const QString &path, QString *reason);
    static Outcome notOpened(const struct stat *info, int error, const QString &path, Mode mode,
                             QString *reason);

    int fd = -1;
    QString folderPath;
};
