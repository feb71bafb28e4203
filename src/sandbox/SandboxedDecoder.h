#pragma once

#include "ImageDecoder.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

class OperationProgress;

// Decodes a file in the decoder program, a child process confined by Sandbox, so that a file that
// crashes, hangs or floods its decoder costs an error message, never the editor. The file goes
// over as an open descriptor, the pixels come back in shared memory (a memfd) that becomes the
// image's own memory, without a copy: once the decoder has ended the memory is sealed against
// every change, and the image maps it copy-on-write. A decoder that cannot be confined decodes
// nothing, and the editor is told once (setConfinementFailureHandler).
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
        Unavailable,
        // The decoder could not be confined on this system, so it decoded nothing.
        Unconfined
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

    // Starts the decoder the next decode() with these limits takes, and so learns early whether
    // decoders can be confined here. Returns at once.
    static void prepare(const Request &request);
    // Called once in the process's life, on any thread, with the reason shown to the user when
    // decoders cannot be confined here: found by prepare() or by a decode().
    static void setConfinementFailureHandler(std::function<void(const QString &reason)> handler);

    // The largest limits the decoder's arithmetic and memory hold: the widest image Qt makes in
    // the deepest format the decoders give, and the pixels whose address space (below) a process
    // can have at all. Larger limits are taken as these.
    static constexpr int largestSide = (2147483647 - 31) / 64;
    static constexpr qint64 largestAddressSpace = qint64(1) << 47;
    static constexpr qint64 largestPixels = (largestAddressSpace - (qint64(768) << 20)) / 16;
    // The memory a decoder may take for an image of `maximumPixels`: the libraries, the decoded
    // image in a deep format, a converted copy and the shared memory.
    static qint64 addressSpaceLimit(qint64 maximumPixels);
    // Where the decoder program is: beside the running program, its parent folder, the build tree
    // or the installed helpers' folder; empty when none is there.
    static QString program();
    // The reason shown for a failure.
    static ImageDecoder::Message failureMessage(Failure failure, int timeoutMilliseconds);
    // Why a decoder that ended with `exitStatus` could not be confined; empty for any other end.
    static QVector<ImageDecoder::Message> unconfinedReason(int exitStatus);
};
