#pragma once

#include <QString>

class QImage;

// Writing documents to disk.
class ImageFile
{
public:
    // Writes through a temporary file in the target's folder that replaces the target only once
    // the whole image is written, so a failed save never harms an existing file. The format comes
    // from the file name's suffix.
    static bool write(const QImage &image, const QString &path, QString *errorString = nullptr);
};
