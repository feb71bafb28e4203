#pragma once

#include "FileFacts.h"
#include "ImageFile.h"
#include "ImageLoader.h"

#include <QImage>
#include <QString>
#include <QVector>

class Document;
class OperationProgress;

// Documents and their files: reading through the confined decoder (ImageLoader) into an image
// with the facts of its file, and writing a document, or an image with the facts of the file it
// came from, in any format there is a writer for. Every part of the program that writes a
// picture to a file writes it here, so that all of them keep and drop the same things with the
// same options and the same checks.
//
// Uses no GUI objects: safe to call from a worker thread.
class DocumentFile
{
public:
    // What a read gave: the image (null when refused or cancelled), the facts of the file, and
    // the reason as ImageLoader::reason() gives it.
    struct Reading
    {
        ImageLoader::Status status = ImageLoader::Refused;
        QImage image;
        FileFacts facts;
        QString reason;
    };
    // Reads the file `path`; with a `progress`, as ImageLoader::load() does.
    static Reading read(const QString &path, OperationProgress *progress = nullptr);
    // The facts of the file `path` that `loader` has read, the file having been as `stamp` says
    // when its reading began.
    static FileFacts factsOf(const ImageLoader &loader, const QString &path,
                             const FileStamp &stamp);

    struct WriteOptions
    {
        ImageFile::Options format = ImageFile::Options::current();
        // A photo's camera data (EXIF) go with it into the JPEG files it is saved as.
        bool keepMetadata = true;
    };
    // Writes `image` to `path` as ImageFile::write() does (atomically, keeping what the target is
    // besides its bytes), in the format its suffix names, with what of `facts` the format holds
    // and the options allow. On failure `errorString` receives the reason; a cancel gives
    // ImageFile::cancelledReason().
    static bool write(const QImage &image, const FileFacts &facts, const QString &path,
                      const WriteOptions &options, QString *errorString = nullptr,
                      OperationProgress *progress = nullptr);
    static bool write(const Document &document, const QString &path, const WriteOptions &options,
                      QString *errorString = nullptr, OperationProgress *progress = nullptr);

    // Writes `image` to `path` as a Windows icon holding it at each of `sizes` (in pixels), with
    // the same care as write().
    static bool writeIcon(const QImage &image, const QVector<int> &sizes, const QString &path,
                          QString *errorString = nullptr);

    // Whether there is a writer for the format `path` names.
    static bool canWrite(const QString &path) { return ImageFile::canWrite(path); }
    static QStringList writableFormats() { return ImageFile::writableFormats(); }
};
