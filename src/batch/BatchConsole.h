#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// A batch without a window or a display: runs a saved recipe, prints each file's outcome to
// standard error, and tells by its exit status whether every file came through.
class BatchConsole
{
    Q_DECLARE_TR_FUNCTIONS(BatchConsole)
public:
    enum ExitStatus
    {
        AllWritten = 0,
        SomeFailed = 1,
        // The recipe could not be read, or no output folder was given.
        NotRun = 2
    };

    // `files` replace the recipe's inputs when not empty, `outputFolder` its output folder; a
    // `threads` of 0 uses every core. Needs a QCoreApplication.
    static int run(const QString &recipePath, const QString &outputFolder, const QStringList &files,
                   int threads = 0);
};
