#pragma once

#include <QString>

class QImage;

// Writing documents to disk.
class ImageFile
{
public:
    // Writes through a temporary file in the target's folder that replaces the target only once
    // the whole image is written and flushed, so a failed or interrupted save never harms an
    // existing file. The format comes from the file name's suffix. On failure `errorString`
    // receives the reason, the system's own where there is one ("No space left on device").
    static bool write(const QImage &image, const QString &path, QString *errorString = nullptr);
};
