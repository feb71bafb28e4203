#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Whether the user's settings files may be used, decided before QSettings touches them: QSettings
// reads its files whole and blocking when it is made, and writes by putting a new file in the
// place of the old one, through a link too. A FIFO there would stop the start, a device flood the
// memory, and a link to a device be replaced by a file of settings. A file is used when it is a
// plain file of this user's, or a link to one, and not larger than any settings file; or when it
// is absent and is made as one.
class SettingsFile
{
    Q_DECLARE_TR_FUNCTIONS(SettingsFile)
public:
    // The largest settings file that is read.
    static constexpr qint64 maximumBytes = 16 << 20;

    // The files the program's QSettings read and write for this user, under the names set at the
    // start: the application's file, its lock, and the organisation's file.
    static QStringList userFiles();
    // Why `path` is neither read nor written, in a sentence for the user; empty when it may be.
    static QString refusal(const QString &path);
    // Checks userFiles(). When one is refused, every QSettings of this run keeps its values in
    // memory, no file is read or written, and stderr says so once; returns false then. Call before
    // the first QSettings is made.
    static bool check();
};
