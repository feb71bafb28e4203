/*
 * Holds one folder open by its descriptor and does the work inside it relative to that descriptor,
 * so renaming the folder or replacing what lies at its path does not redirect later calls. Both
 * ways of opening make the folder if asked, open it without following a link, and hand the
 * descriptor to adopt(), which checks the owner and the permissions before the object takes it
 * over. When the system call that opens it fails, notOpened() chooses the outcome from what lies
 * there. The file methods take plain names only and return false on a closed folder.
 */
#include "PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NOFOLLOW concerns only the last part of a path, O_DIRECTORY makes opening anything but a
// folder fail, and O_CLOEXEC keeps the descriptor from programs started later.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

// One name in a folder, nothing that climbs out of it or down into another.
bool isPlainName(const QString &name)
{
    // A zero character would end the name early in the system call: "a", zero, "b" would act on
    // "a".
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool isPlainFile(int folder, const QByteArray &name)
{
    struct stat info
    {
    };
    // AT_SYMLINK_NOFOLLOW describes a link itself and not its target, so a link to a plain file
    // gives false here.
    return fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(info.st_mode);
}

} // namespace

PrivateFolder::~PrivateFolder()
{
    close();
}

PrivateFolder::PrivateFolder(PrivateFolder &&other) noexcept
    : fd(other.fd), folderPath(std::move(other.folderPath))
{
    // The descriptor has one owner; without this the destructor of the moved-from object would
    // close it under the new one.
    other.fd = -1;
}

PrivateFolder &PrivateFolder::operator=(PrivateFolder &&other) noexcept
{
    // Assigning an object to itself must skip this, since close() would drop the very folder being
    // moved.
    if (this != &other) {
        close();
        fd = other.fd;
        folderPath = std::move(other.folderPath);
        other.fd = -1;
    }
    return *this;
}

void PrivateFolder::close()
{
    if (fd >= 0)
        ::close(fd);
    // Resetting makes a second close() harmless; the destructor may follow an explicit call.
    fd = -1;
    folderPath.clear();
}

QString PrivateFolder::filePath(const QString &name) const
{
    return folderPath + QLatin1Char('/') + name;
}

// What was opened must be a folder of this user's; one open to others is closed to them.
PrivateFolder::Outcome PrivateFolder::adopt(int descriptor, const QString &path, QString *reason)
{
    struct stat info
    {
    };
    // Takes ownership of the descriptor: each refusal below closes it, and success stores it. The
    // checks use fstat() on what was opened, not the path, which could name something else by now.
    if (fstat(descriptor, &info) != 0 || !S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        fail(reason, tr("\"%1\" is not a folder; it is left alone.").arg(shown(path)));
        return Outcome::Refused;
    }
    if (info.st_uid != geteuid()) {
        ::close(descriptor);
        fail(reason,
             tr("The folder \"%1\" belongs to another user; it is left alone.").arg(shown(path)));
        return Outcome::Refused;
    }
    // 077 masks the rights of group and others: 0755 leaves 055 and is changed to 0700, while 0700
    // leaves 0 and stays.
    if ((info.st_mode & 077) != 0 && fchmod(descriptor, 0700) != 0) {
        // Saved first, because close() may overwrite errno.
        const int error = errno;
        ::close(descriptor);
        fail(reason, tr("The folder \"%1\" could not be closed to other users: %2")
                         .arg(shown(path), qt_error_string(error)));
        return Outcome::Failed;
    }
    // The folder held before is given up only here, so a refused or failed opening leaves it open
    // and unchanged.
    close();
    fd = descriptor;
    folderPath = path;
    return Outcome::Open;
}

PrivateFolder::Outcome PrivateFolder::open(const QString &path, Mode mode, QString *reason)
{
    // Cleaning drops a trailing slash, with which the system would follow a link in the last
    // place.
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    const QByteArray name = QFile::encodeName(clean);
    if (mode == Mode::Create) {
        const QString parent = QFileInfo(clean).path();
        // The parents are made first, as mkdir() makes one level only. EEXIST is no failure:
        // whatever is there already has to pass the opening and adopt() like a new folder.
        if (!QDir().mkpath(parent) || (mkdir(name.constData(), 0700) != 0 && errno != EEXIST)) {
            const int error = errno;
            fail(reason, tr("The folder \"%1\" could not be made: %2")
                             .arg(shown(clean), qt_error_string(error)));
            return Outcome::Failed;
        }
    }
    const int descriptor = ::open(name.constData(), folderFlags);
    if (descriptor >= 0)
        return adopt(descriptor, clean, reason);
    const int error = errno;
    struct stat info
    {
    };
    // lstat() looks at a link itself, which lets notOpened() tell a link from a missing folder.
    const bool found = lstat(name.constData(), &info) == 0;
    return notOpened(found ? &info : nullptr, error, clean, mode, reason);
}

PrivateFolder::Outcome PrivateFolder::openIn(const PrivateFolder &parent, const QString &name,
                                             Mode mode, QString *reason)
{
    const QString path = parent.filePath(name);
    if (!parent.isOpen() || !isPlainName(name)) {
        fail(reason, tr("\"%1\" is not a folder; it is left alone.").arg(shown(path)));
        return Outcome::Refused;
    }
    const QByteArray encoded = QFile::encodeName(name);
    if (mode == Mode::Create && mkdirat(parent.fd, encoded.constData(), 0700) != 0 &&
        errno != EEXIST) {
        const int error = errno;
        fail(
            reason,
            tr("The folder \"%1\" could not be made: %2").arg(shown(path), qt_error_string(error)));
        return Outcome::Failed;
    }
    // Resolved from the parent's descriptor, so it reaches the folder the parent holds even if
    // that has been renamed since.
    const int descriptor = openat(parent.fd, encoded.constData(), folderFlags);
    if (descriptor >= 0)
        return adopt(descriptor, path, reason);
    const int error = errno;
    struct stat info
    {
    };
    const bool found = fstatat(parent.fd, encoded.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    return notOpened(found ? &info : nullptr, error, path, mode, reason);
}

// Why the folder at `path` did not open, from what is in its place (`info`, null for nothing).
PrivateFolder::Outcome PrivateFolder::notOpened(const struct stat *info, int error,
                                                const QString &path, Mode mode, QString *reason)
{
    // The one outcome besides Open that leaves the reason untouched. With Create, nothing at the
    // path counts as a failure and falls through to the end.
    if (!info && mode == Mode::OpenOnly)
        return Outcome::Missing;
    if (info && S_ISLNK(info->st_mode)) {
        fail(reason, tr("\"%1\" is a link, not a folder; it is left alone.").arg(shown(path)));
        return Outcome::Refused;
    }
    if (info && !S_ISDIR(info->st_mode)) {
        fail(reason, tr("\"%1\" is not a folder; it is left alone.").arg(shown(path)));
        return Outcome::Refused;
    }
    // Reached for a real folder that would not open, for instance for lack of permission, or for
    // one that is gone although Create was asked.
    fail(reason,
         tr("The folder \"%1\" could not be opened: %2").arg(shown(path), qt_error_string(error)));
    return Outcome::Failed;
}

QVector<PrivateFolder::Item> PrivateFolder::items() const
{
    QVector<Item> found;
    if (fd < 0)
        return found;
    // The listing has a descriptor of its own, so that closing it leaves this one open.
    const int listed = openat(fd, ".", folderFlags);
    // On success the stream owns the descriptor and closedir() closes it; on failure it is still
    // ours to close.
    DIR *dir = listed >= 0 ? fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return found;
    }
    while (const dirent *entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat info
        {
        };
        // Skips links, FIFOs and devices, and also an entry that vanished after readdir() returned
        // it.
        if (fstatat(fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)))
            continue;
        Item item;
        item.name = QFile::decodeName(name);
        item.isFolder = S_ISDIR(info.st_mode);
        // Seconds and nanoseconds become milliseconds: 5 s and 250000000 ns give 5250.
        item.modified = QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 +
                                                       info.st_mtim.tv_nsec / 1000000);
        found.append(item);
    }
    closedir(dir);
    // readdir() promises no order, so sorting by name makes the result repeatable.
    std::sort(found.begin(), found.end(),
              [](const Item &a, const Item &b) { return a.name < b.name; });
    return found;
}

bool PrivateFolder::readFile(const QString &name, qint64 maximumBytes, QByteArray *bytes) const
{
    if (fd < 0 || !isPlainName(name))
        return false;
    // Non-blocking, so that a FIFO opens at once instead of waiting for a writer; it is refused
    // below with everything else that is not a plain file.
    const int file = openat(fd, QFile::encodeName(name).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat info
    {
    };
    // Type and size are taken from the open file, so they describe the file that is read below.
    bool ok = fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maximumBytes;
    QByteArray read;
    if (ok) {
        // One byte more than allowed tells a file that grew since fstat().
        read.resize(int(info.st_size) + 1);
        // read() may return less than asked, hence the loop. With a limit of 10, a 10-byte file
        // gets an 11-byte buffer: normally 10 bytes arrive and then 0, but if the file has grown,
        // 11 arrive and it is refused.
        qint64 got = 0;
        while (got < read.size()) {
            const ssize_t part = ::read(file, read.data() + got, size_t(read.size() - got));
            if (part < 0 && errno == EINTR)
                continue;
            if (part <= 0) {
                // Zero is the end of the file, a negative value an error.
                ok = part == 0;
                break;
            }
            got += part;
        }
        ok = ok && got <= maximumBytes;
        // Cuts off the spare byte, and more if the file shrank meanwhile.
        read.truncate(int(got));
    }
    ::close(file);
    // On failure the caller's bytes keep their old value.
    if (ok && bytes)
        *bytes = read;
    return ok;
}

bool PrivateFolder::removeFile(const QString &name) const
{
    if (fd < 0 || !isPlainName(name))
        return false;
    const QByteArray encoded = QFile::encodeName(name);
    // unlinkat() by itself would remove a link or a FIFO as well, so the type is looked up first.
    return isPlainFile(fd, encoded) && unlinkat(fd, encoded.constData(), 0) == 0;
}

bool PrivateFolder::removeFolder(const QString &name) const
{
    // With AT_REMOVEDIR the system refuses a folder that still has entries, and anything that is
    // not a folder.
    return fd >= 0 && isPlainName(name) &&
           unlinkat(fd, QFile::encodeName(name).constData(), AT_REMOVEDIR) == 0;
}

bool PrivateFolder::moveFile(const QString &name, const PrivateFolder &target,
                             const QString &newName) const
{
    if (fd < 0 || !target.isOpen() || !isPlainName(name) || !isPlainName(newName))
        return false;
    const QByteArray encoded = QFile::encodeName(name);
    // renameat() replaces a file already called newName, and fails when the two folders lie on
    // different file systems; nothing is copied then and the result is false.
    return isPlainFile(fd, encoded) && renameat(fd, encoded.constData(), target.fd,
                                                QFile::encodeName(newName).constData()) == 0;
}
