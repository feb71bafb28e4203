#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QImageReader;
class QIODevice;

// Decodes image files into document images, in this process: the decoder program runs it on
// files it is handed, and nothing else should (ImageLoader sends files there). An image larger
// than the limits is refused from its declared size, before anything is decoded. A file that
// decodes only partly (a truncated JPEG) still gives an image, marked as damaged. Palette and
// one-bit images come out as paintable true-colour images, photos upright.
//
// Threads: uses no GUI objects. The decoder program reports progress from the file's offset and
// is stopped, not asked, when the open is cancelled.
class ImageDecoder
{
public:
    enum Status
    {
        Opened,
        OpenedDamaged,
        Refused,
        Cancelled
    };

    // One sentence of the reason: an English source text of the "ImageLoader" translation
    // context with its arguments, so that the process showing it translates it; texts from the
    // decoders themselves have no translation.
    struct Message
    {
        QString source;
        QStringList arguments;
    };

    ImageDecoder(int maximumSide, qint64 maximumPixels);

    // Gives the memory an image of a size and format is decoded into, where the decoder can use
    // it; a null image when there is none.
    using Allocator = std::function<QImage(const QSize &, QImage::Format)>;
    void setAllocator(Allocator allocator) { allocate = std::move(allocator); }

    // Decodes the contents of an open file, read from its current position; `formatHint` (a
    // suffix such as "png") is tried first, the contents decide.
    Status decodeFile(int fd, const QByteArray &formatHint);
    Status decodeData(const QByteArray &bytes, const QByteArray &formatHint = QByteArray());

    Status status() const { return result; }
    QImage image() const { return loaded; }
    // Why the image was refused, or what was wrong with a damaged file; empty for a whole one.
    const QVector<Message> &messages() const { return why; }
    // The messages translated and joined, one per line.
    static QString text(const QVector<Message> &messages);
    QSize declaredSize() const { return declared; }
    int frameCount() const { return frames; }
    bool deepColour() const { return deep; }
    // Whether the image was refused because memory ran out while decoding or converting it.
    bool ranOutOfMemory() const { return memoryExhausted; }

    // The reasons for refusals found before any decoding.
    static Message emptyFile();
    static Message notRegularFile();
    static Message folder();
    static Message cancelledMessage();
    static Message outOfMemory();

private:
    Status decode(QIODevice &device, const QByteArray &formatHint);
    Status read(QImageReader &reader);
    Status refuse(const Message &reason);
    bool exceedsLimits(const QSize &size) const;
    Message tooLargeReason(const QSize &size) const;

    int sideLimit;
    qint64 pixelLimit;
    Allocator allocate;
    Status result = Refused;
    QImage loaded;
    QVector<Message> why;
    QSize declared;
    int frames = 1;
    bool deep = false;
    bool memoryExhausted = false;
};
