#pragma once

#include <QMetaType>
#include <QString>

// What a file on disk looked like at one moment: enough to tell afterwards whether another
// program has written it or put another file in its place.
class FileStamp
{
public:
    // A stamp of no file.
    FileStamp() = default;
    // The file `path` names now (through symbolic links); a stamp of no file when there is no
    // regular file there.
    static FileStamp of(const QString &path);

    bool exists() const { return present; }
    bool operator==(const FileStamp &other) const;
    bool operator!=(const FileStamp &other) const { return !(*this == other); }

private:
    bool present = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;
};

Q_DECLARE_METATYPE(FileStamp)
