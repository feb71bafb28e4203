#pragma once

#include "FileStamp.h"

#include <QByteArray>
#include <QMap>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QVector>

// What a document knows of its file besides the pixels: where it is, what it held that the
// document keeps for the next save, and what it held that the document could not.
struct FileFacts
{
    // The file the document was opened from or last saved as; empty for a new one.
    QString path;
    // The format of the file as its name gives it ("png", "jpg", ...), lower case.
    QByteArray format;
    // The file's ICC colour profile, as its bytes; empty without one.
    QByteArray colourProfile;
    // Dots per metre across and down; 0 where the file does not tell.
    QSize resolution;
    // A photo's EXIF block, upright, as JpegExif reads it; empty for any other file.
    QByteArray exif;
    // The file's XMP packet; empty without one.
    QByteArray xmp;
    // The file's text comments by key ("Description", "Author", ...).
    QMap<QString, QString> comments;
    // The file's pixels have more than 8 bits per channel.
    bool deepColour = false;
    // How many pages or frames the file holds, of which the document is the first.
    int frames = 1;
    // The file's palette, for a file that had one; empty otherwise.
    QVector<QRgb> palette;
    // The file as it was when it was read or last written here, and whether it was written here.
    FileStamp stamp;
    bool writtenHere = false;
};
