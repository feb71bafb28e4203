#pragma once

// Helpers for tests that plant files where the program keeps its own: what a folder holds, told
// without following a link or opening a FIFO, and a cap on a child program's memory.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <sys/resource.h>
#include <sys/stat.h>

// Everything under `folder`, a line per entry with its kind and what it holds (a file's hash, a
// link's target, a folder's mode and owner), sorted: a replaced, emptied or new entry shows.
inline QStringList plantedSnapshot(const QString &folder)
{
    QStringList lines;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info
        {
        };
        QString line = QDir(folder).relativeFilePath(path) + QLatin1Char(' ');
        if (lstat(QFile::encodeName(path).constData(), &info) != 0) {
            line += QStringLiteral("gone");
        } else if (S_ISLNK(info.st_mode)) {
            line += QStringLiteral("link to ") + QFile::symLinkTarget(path);
        } else if (S_ISFIFO(info.st_mode)) {
            line += QStringLiteral("fifo");
        } else if (S_ISDIR(info.st_mode)) {
            line += QStringLiteral("folder %1 %2").arg(info.st_mode & 0777, 0, 8).arg(info.st_uid);
        } else {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            line += QStringLiteral("file %1 ").arg(info.st_uid) +
                    QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        }
        lines << line;
    }
    lines.sort();
    return lines;
}

// For a child that stands for a next start: reading a device whole then ends it out of memory
// instead of taking the machine's. The sanitizers reserve more address space than that.
inline void capChildMemory()
{
#ifndef CANVARO_SANITIZE
    const rlimit memory{rlim_t(1) << 30, rlim_t(1) << 30};
    setrlimit(RLIMIT_AS, &memory);
#endif
}
