#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The EXIF block of JPEG files (camera, date, exposure...), carried from an opened photo to the
// file it is saved as. Qt reads EXIF only to turn photos upright and writes none.
//
// The block is the payload of the APP1 segment: "Exif\0\0" and the TIFF data. As read, it is fit
// for the saved file: its orientation says "normal", since documents hold the pixels upright
// already, and its thumbnail is cut off, since it shows the picture as it was opened. Damaged or
// hostile files give an empty block; reads stay within the file and end at the image data.
//
// Uses no GUI objects: safe on any thread.
class JpegExif
{
public:
    // The block of the JPEG file at `path`; empty when it is no JPEG, has none, or is damaged.
    static QByteArray read(const QString &path);
    // The same from a JPEG file's contents.
    static QByteArray fromJpeg(const QByteArray &jpeg);

    // `jpeg` with `exif` as an APP1 segment right after the start-of-image marker, or after the
    // JFIF segment that the encoder put there. `jpeg` comes back unchanged when it is no JPEG, or
    // when `exif` is empty, too large for a segment or no EXIF block.
    static QByteArray inserted(const QByteArray &jpeg, const QByteArray &exif);

private:
    static QByteArray read(QIODevice &device);
};
