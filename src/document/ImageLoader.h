#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QString>

class OperationProgress;

// Reads image files into document images. Every file is decoded by the confined decoder program
// (SandboxedDecoder), so a file that crashes, hangs or floods its decoder is refused with a reason
// and the editor lives on. An image larger than the limits is refused from its declared size,
// before anything is decoded. A file that decodes only partly (a truncated JPEG) still gives an
// image, marked as damaged. Palette and one-bit images come out as paintable true-colour images,
// photos upright. PostScript and EPS are refused: their reader runs an interpreter on the file.
//
// Threads: uses no GUI objects, so a worker thread may load while the GUI thread loads too (each
// with its own ImageLoader). With an OperationProgress, load() and loadData() report the decoder's
// progress and, once it is cancelled, stop the decoder at once: the result is Cancelled, with no
// image.
class ImageLoader
{
    Q_DECLARE_TR_FUNCTIONS(ImageLoader)
public:
    enum Status
    {
        Opened,
        OpenedDamaged,
        Refused,
        // Stopped by the progress's cancel; no image, and reason() says it was cancelled.
        Cancelled
    };

    static constexpr int defaultMaximumSide = 16384;
    static constexpr qint64 defaultMaximumPixels = qint64(16384) * 16384;
    // A decoder still busy after this long is stopped.
    static constexpr int defaultTimeoutMilliseconds = 20000;

    // The limits that loaders made from now on start with; shared by the whole process.
    static void setDefaultLimits(int maximumSide, qint64 maximumPixels);
    static int defaultMaximumSideLimit();
    static qint64 defaultMaximumPixelsLimit();
    // Why an image of `size` is beyond those limits, in the words Open refuses such a file with;
    // empty when it is within them. Commands that make a larger image refuse with it.
    static QString sizeRefusal(const QSize &size);

    ImageLoader();
    void setLimits(int maximumSide, qint64 maximumPixels);
    int maximumSide() const { return sideLimit; }
    qint64 maximumPixels() const { return pixelLimit; }
    void setTimeout(int milliseconds) { timeout = milliseconds; }

    // Reads a file; its suffix is the first guess at the format, the contents decide. Only a
    // regular file is read, checked once it is open, so a pipe or a device never blocks.
    Status load(const QString &path, OperationProgress *progress = nullptr);
    // Reads a file's contents; `format` is an optional first guess ("png", "jpg", ...).
    Status loadData(const QByteArray &bytes, const QByteArray &format = QByteArray(),
                    OperationProgress *progress = nullptr);

    Status status() const { return result; }
    // Null when refused or cancelled.
    QImage image() const { return loaded; }
    // Why the image was refused, or what the decoder found wrong with a damaged file; empty for
    // an image that opened whole.
    QString reason() const { return why; }
    // The size the file declared before decoding; invalid when the format does not tell.
    QSize declaredSize() const { return declared; }
    // How many pages or frames the file holds (1 when it tells nothing else), of which only the
    // first is opened; and whether its pixels have more than 8 bits per channel. Writing the
    // document over such a file would lose the rest.
    int frameCount() const { return frames; }
    bool deepColour() const { return deep; }

private:
    Status decodeOpenFile(int fd, const QByteArray &formatHint, OperationProgress *progress);
    Status refuse(const QString &reason);

    int sideLimit;
    qint64 pixelLimit;
    int timeout = defaultTimeoutMilliseconds;
    Status result = Refused;
    QImage loaded;
    QString why;
    QSize declared;
    int frames = 1;
    bool deep = false;
};
