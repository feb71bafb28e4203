#include "FileMetadata.h"

#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {
// What may fail while copying a file's properties without harm: the file system does not keep
// them, or the user may not set them.
bool refusedProperty(int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP || error == EPERM;
}

const char accessAclAttribute[] = "system.posix_acl_access";

// Reads the list of extended attribute names of `fd` (each ended by a zero byte); returns an
// error number, 0 also when the file system keeps none.
int attributeNames(int fd, QByteArray *names)
{
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size <= 0) {
            names->clear();
            return size == 0 || refusedProperty(errno) ? 0 : errno;
        }
        names->resize(int(size));
        const ssize_t read = ::flistxattr(fd, names->data(), size_t(size));
        if (read >= 0) {
            names->resize(int(read));
            return 0;
        }
        if (errno != ERANGE)
            return refusedProperty(errno) ? 0 : errno;
        // An attribute was added meanwhile: ask again.
    }
}

int attributeValue(int fd, const char *name, QByteArray *value)
{
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0)
            return errno;
        value->resize(int(size));
        const ssize_t read = ::fgetxattr(fd, name, value->data(), size_t(size));
        if (read >= 0) {
            value->resize(int(read));
            return 0;
        }
        if (errno != ERANGE)
            return errno;
    }
}

// Copies every extended attribute of `from` to `to`, the access ACL among them. One that the
// target's file system or the user's rights refuse is left out; any other failure is returned as
// an error number.
int copyAttributes(int from, int to)
{
    QByteArray names;
    if (const int error = attributeNames(from, &names))
        return error;
    bool hasAcl = false;
    for (int at = 0; at < names.size(); at += int(qstrlen(names.constData() + at)) + 1) {
        const char *name = names.constData() + at;
        if (!*name)
            continue;
        QByteArray value;
        if (const int error = attributeValue(from, name, &value)) {
            // ENODATA: removed since the list was read.
            if (error == ENODATA || refusedProperty(error))
                continue;
            return error;
        }
        if (::fsetxattr(to, name, value.constData(), size_t(value.size()), 0) != 0 &&
            !refusedProperty(errno))
            return errno;
        hasAcl = hasAcl || qstrcmp(name, accessAclAttribute) == 0;
    }
    // The new file may have inherited its folder's default ACL, which the original did not keep:
    // the permission bits alone must rule, as they did for the original.
    if (!hasAcl && ::fremovexattr(to, accessAclAttribute) != 0 && errno != ENODATA &&
        !refusedProperty(errno))
        return errno;
    return 0;
}

} // namespace

int FileMetadata::copy(const QByteArray &name, const struct stat &original, int to)
{
    if (::fchown(to, original.st_uid, original.st_gid) != 0) {
        if (!refusedProperty(errno) && errno != EINVAL)
            return errno;
        // A user may still give the file one of their own groups.
        (void)::fchown(to, uid_t(-1), original.st_gid);
    }
    // Attributes can only be read from a file that can be opened; one that may only be written
    // keeps its owner and permission bits.
    const int from = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (from >= 0) {
        const int error = copyAttributes(from, to);
        ::close(from);
        if (error)
            return error;
    }
    // Last: changing the owner clears the set-user-ID and set-group-ID bits.
    if (::fchmod(to, original.st_mode & 07777) != 0 && !refusedProperty(errno))
        return errno;
    return 0;
}

bool FileMetadata::mayGiveOwnership(const struct stat &original)
{
    const uid_t user = ::geteuid();
    if (user == 0)
        return true;
    if (original.st_uid != user)
        return false;
    if (original.st_gid == ::getegid())
        return true;
    std::vector<gid_t> groups(size_t(qMax(0, ::getgroups(0, nullptr))));
    const int count = ::getgroups(int(groups.size()), groups.data());
    return count > 0 &&
           std::find(groups.begin(), groups.begin() + count, original.st_gid) != groups.end();
}
