#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class OperationProgress;
class QImage;

// Writing documents to disk. Uses no GUI objects: safe to call from a worker thread.
class ImageFile
{
public:
    // Writes through a temporary file in the target's folder that replaces the target only once
    // the whole image is written and flushed, so a failed or interrupted save never harms an
    // existing file. The format comes from the file name's suffix; JPEGs are written at
    // jpegQuality(). On failure `errorString` receives the reason, the system's own where there
    // is one ("No space left on device").
    //
    // The saved file is still the user's file: it keeps the target's owner and group (where the
    // user may set them), permission bits and extended attributes, ACLs among them. A target
    // with several hard links, or one whose owner the user cannot give a new file, is not
    // replaced: once the temporary file is complete and flushed, its bytes are copied over the
    // target where it lies, so that every name shows the new image. A symbolic link is written
    // through to the file it names and stays a link.
    //
    // With a `progress`: while the image is encoded (in memory) the amount is unknown (a negative
    // fraction); then the fraction is the part of the encoded bytes written to disk (for a copy
    // in place, the bytes of both writes), 1 once the file is in place. A cancel stops the
    // encoder at its next write and the disk writes at the next chunk: write() returns false with
    // `errorString` set to cancelledReason(), the target stays byte for byte as it was and no
    // temporary file is left. A cancel that arrives once the file has replaced the target, or its
    // copy over the target has begun, is too late: the save succeeded and write() returns true.
    //
    // A JPEG gets `exif`, an EXIF block as JpegExif reads it from the file the document was
    // opened from, so that the camera's data survive the save; other formats ignore it.
    static bool write(const QImage &image, const QString &path, QString *errorString = nullptr,
                      OperationProgress *progress = nullptr, const QByteArray &exif = QByteArray());

    // The options of a write, as the setters below set them for the whole process or as a caller
    // gives them for one write.
    struct Options
    {
        int jpegQuality = defaultJpegQuality;
        int pngCompression = defaultPngCompression;
        QByteArray tiffCompression = defaultTiffCompression;
        // The qualities of the other formats, by format; defaultQuality for those not named.
        QHash<QByteArray, int> qualities;
        // The options set for the process now.
        static Options current();
    };
    // The same with `options` instead of the process's.
    static bool write(const QImage &image, const QString &path, const Options &options,
                      QString *errorString = nullptr, OperationProgress *progress = nullptr,
                      const QByteArray &exif = QByteArray());

    // Writes `encoded`, a whole file's bytes, to `path` as write() writes an encoded image.
    static bool writeEncoded(const QByteArray &encoded, const QString &path,
                             QString *errorString = nullptr, OperationProgress *progress = nullptr);

    // Whether write() keeps more than 8 bits per channel of `image` in the format `path` names:
    // false when the image holds no more, or the format's writer stores no more.
    static bool keepsDeepColour(const QImage &image, const QString &path);

    // The quality JPEG files are written at, 1 (smallest) to 100 (best); shared by the whole
    // process, and safe to set while a worker writes. Qt's own default, 75, visibly degrades a
    // photo at every save.
    static constexpr int defaultJpegQuality = 90;
    static void setJpegQuality(int quality);
    static int jpegQuality();

    // The options of the other formats that have them, shared and safe to set in the same way.
    // Quality, 1 to 100, of WebP, AVIF, HEIF and JPEG XL ("webp", "avif", "heif", "jxl"; "jpg"
    // is the JPEG quality); PNG's compression level, 0 (none) to 9 (smallest); TIFF's
    // compression, "none", "lzw" or "deflate". PNG and GIF files of an image with at most 256
    // colours are written as palette images. PNG level 3 writes a photo in a third of the time
    // of level 6, and often smaller.
    static constexpr int defaultQuality = 90;
    static constexpr int defaultPngCompression = 3;
    static constexpr const char *defaultTiffCompression = "lzw";
    static void setQuality(const QByteArray &format, int quality);
    static int quality(const QByteArray &format);
    static void setPngCompression(int level);
    static int pngCompression();
    static void setTiffCompression(const QByteArray &method);
    static QByteArray tiffCompression();

    // Whether write() has a writer for the format `path` names: Qt's writers (never EPS, whose
    // writer runs an interpreter) and GIF.
    static bool canWrite(const QString &path);
    // The suffixes of every format written here, lower case and sorted.
    static QStringList writableFormats();

    // The `errorString` of a cancelled write: "Cancelled" (not translated, like the other reasons
    // here; callers compare against it and say what they like).
    static QString cancelledReason();
};
