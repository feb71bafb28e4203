#pragma once

#include "ImageDecoder.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

class OperationProgress;

// Decodes a file in the decoder program, a child process confined by Sandbox, so that a file that
// crashes, hangs or floods its decoder costs an error message, never the editor. The file goes
// over as an open descriptor, the pixels come back in shared memory (a memfd) that becomes the
// image's own memory, without a copy.
class SandboxedDecoder
{
public:
    enum Failure
    {
        None,
        // The decoder ended without an answer (a crash), or gave one that makes no sense.
        Crashed,
        TimedOut,
        OutOfMemory,
        // The decoder program is missing or could not start.
        Unavailable
    };

    struct Request
    {
        QByteArray formatHint;
        int maximumSide = 0;
        qint64 maximumPixels = 0;
        int timeoutMilliseconds = 20000;
        // Another decoder program than program(), speaking the same protocol; empty for the
        // project's own.
        QString program;
    };

    struct Outcome
    {
        ImageDecoder::Status status = ImageDecoder::Refused;
        Failure failure = None;
        QImage image;
        QVector<ImageDecoder::Message> messages;
        QSize declared;
        int frames = 1;
        bool deep = false;
    };

    // Decodes the regular file open as `fd` (not closed here). While a progress is given, its
    // fraction follows the decoder's and its cancel stops the decoder at once.
    static Outcome decode(int fd, const Request &request, OperationProgress *progress = nullptr);

    // The memory a decoder may take for an image of `maximumPixels`: the libraries, the decoded
    // image in a deep format, a converted copy and the shared memory.
    static qint64 addressSpaceLimit(qint64 maximumPixels);
    // Where the decoder program is: beside the running program, its parent folder, the build tree
    // or the installed helpers' folder; empty when none is there.
    static QString program();
    // The reason shown for a failure.
    static ImageDecoder::Message failureMessage(Failure failure, int timeoutMilliseconds);
};
