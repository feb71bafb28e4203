#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

class OperationProgress;

// Reads the picture a scan left behind, with the limits and decoders of Open. The helper's result
// is not taken on trust: anything but a regular file is refused before a decoder sees it, so that
// a FIFO cannot block the reading for good, nor a symbolic link point it at another of the user's
// files.
//
// Threads: touches no GUI objects, so it may run on a worker thread.
class ScanResultReader
{
    Q_DECLARE_TR_FUNCTIONS(ScanResultReader)
public:
    enum Status
    {
        Read,
        ReadDamaged, // part of the picture, and reason() tells what is missing
        Refused,
        Cancelled
    };

    // Reads `path`; with a progress, reports into it and stops once it is cancelled.
    Status read(const QString &path, OperationProgress *progress = nullptr);

    Status status() const { return result; }
    // Null unless read or read damaged.
    QImage image() const { return picture; }
    QString reason() const { return why; }

private:
    Status refuse(const QString &reason);

    Status result = Refused;
    QImage picture;
    QString why;
};
