#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <functional>

class CommandContext;
class QMimeData;

// The image that clipboard data offers for pasting. What another program put there is decoded as
// a file that is opened (ImageLoader: the confined decoder, the size limits), on a worker; what
// this program copied is already an image in memory and is taken as it is.
class ClipboardImage
{
    Q_DECLARE_TR_FUNCTIONS(ClipboardImage)
public:
    using Use = std::function<void(const QImage &image)>;

    // Its encoded image, else the first image file it names as file managers copy files; a null
    // image when there is neither, with `reason`, if given, saying why one was refused. Decodes
    // on the calling thread.
    static QImage read(const QMimeData *data, QString *reason = nullptr);
    // The clipboard's image for a paste, handed to `use` on the GUI thread: at once when this
    // program copied it, else once a worker of the context's runner has decoded it, with the
    // progress and its Cancel in the status bar, the context's document busy meanwhile. The
    // encoded images are taken from the clipboard one at a time, the lossless one first, until one
    // decodes. Why one was refused is said over the context's window; after a refusal or a
    // cancel, or once the document has gone, `use` is not called.
    static void forPaste(const CommandContext &context, Use use);
    // The same with `data` for the clipboard's; when `data` goes before its images were taken,
    // the paste ends with what it has.
    static void paste(const QMimeData *data, const CommandContext &context, Use use);
};
