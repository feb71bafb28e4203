/*
 * Takes a file's size, modification time, device and inode from a single stat() call, and compares
 * two such stamps field by field.
 */
#include "FileStamp.h"

#include "LocalPath.h"

#include <QFile>

#include <sys/stat.h>

FileStamp FileStamp::of(const QString &path)
{
    FileStamp stamp;
    struct stat info;
    if (path.isEmpty() || ::stat(LocalPath::encode(path).constData(), &info) != 0 ||
        !S_ISREG(info.st_mode))
        return stamp;
    stamp.present = true;
    stamp.size = info.st_size;
    // Nanoseconds: two writes within one second are told apart where the file system can.
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    return stamp;
}

bool FileStamp::operator==(const FileStamp &other) const
{
    if (present != other.present)
        return false;
    // Two stamps of no file are equal; otherwise one differing field is enough, as when another
    // file of equal size takes the path.
    return !present || (size == other.size && modifiedNs == other.modifiedNs &&
                        device == other.device && inode == other.inode);
}
