#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

class CommandContext;
class QMimeData;

// The image that clipboard data offers for pasting. What another program put there is decoded as
// a file that is opened (ImageLoader: the confined decoder, the size limits); what this program
// copied is already an image in memory and is taken as it is.
class ClipboardImage
{
    Q_DECLARE_TR_FUNCTIONS(ClipboardImage)
public:
    // Its encoded image, else the first image file it names as file managers copy files; a null
    // image when there is neither, with `reason`, if given, saying why one was refused.
    static QImage read(const QMimeData *data, QString *reason = nullptr);
    // The clipboard's image for a paste; why one was refused is said over the context's window.
    static QImage forPaste(const CommandContext &context);
};
