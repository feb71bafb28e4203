#pragma once

#include <QByteArray>
#include <QString>

// The few EXIF fields worth showing of a photo: its camera, when it was taken and its exposure.
// Read from an EXIF block ("Exif\0\0" and TIFF data, as JpegExif reads it); every read stays
// within the block, so a damaged one gives empty fields. Safe on any thread.
class ExifFields
{
public:
    static ExifFields parse(const QByteArray &block);

    // "Make Model", as the camera wrote them.
    QString camera;
    // "YYYY:MM:DD HH:MM:SS", the original date where there is one.
    QString date;
    // Like "1/250 s, f/5.6, ISO 200", of what the photo has.
    QString exposure;
};
