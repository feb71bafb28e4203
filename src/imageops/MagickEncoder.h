#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Encodes images in the formats Qt has no writer for: GIF (a palette of at most 256 colours,
// transparency as one of them) and TIFF with Deflate compression. Safe on any thread.
class MagickEncoder
{
public:
    enum Format
    {
        Gif,
        DeflateTiff
    };
    // The encoded file, or empty with `errorString` set to the library's reason.
    static QByteArray encode(const QImage &image, Format format, QString *errorString = nullptr);
};
