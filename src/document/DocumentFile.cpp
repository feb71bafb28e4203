/*
 * Turns a file into an image with its facts, and an image with facts back into a file. read() runs
 * one ImageLoader and hands it to factsOf(), which draws on the loader, its image and the path.
 * Both write() overloads end in ImageFile::write(), while writeIcon() encodes the icon in memory
 * first and passes on finished bytes. No state is kept between calls.
 */
#include "DocumentFile.h"

#include "Document.h"
#include "IconFile.h"
#include "JpegExif.h"

#include <QColorSpace>
#include <QFileInfo>

namespace {
// Where Qt's readers put a file's XMP packet among its texts.
const QString xmpKey = QStringLiteral("XML:com.adobe.xmp");
} // namespace

DocumentFile::Reading DocumentFile::read(const QString &path, OperationProgress *progress)
{
    // Taken before the reading: a change made while the file is read is a change too.
    const FileStamp stamp = FileStamp::of(path);
    ImageLoader loader;
    Reading reading;
    reading.status = loader.load(path, progress);
    reading.image = loader.image();
    reading.reason = loader.reason();
    reading.facts = factsOf(loader, path, stamp);
    return reading;
}

FileFacts DocumentFile::factsOf(const ImageLoader &loader, const QString &path,
                                const FileStamp &stamp)
{
    FileFacts facts;
    facts.path = path;
    facts.stamp = stamp;
    facts.frames = loader.frameCount();
    facts.deepColour = loader.deepColour();
    const QImage image = loader.image();
    // A read that gave no image still tells path, stamp, frame count and depth; the fields below
    // keep their defaults.
    if (image.isNull())
        return facts;
    // Taken from the name, not the content: "Photo.JPG" gives "jpg".
    facts.format = QFileInfo(path).suffix().toLower().toLatin1();
    facts.exif = JpegExif::read(path);
    facts.colourProfile = image.colorSpace().iccProfile();
    facts.resolution = QSize(image.dotsPerMeterX(), image.dotsPerMeterY());
    for (const QString &key : image.textKeys()) {
        if (key == xmpKey)
            facts.xmp = image.text(key).toUtf8();
        else
            facts.comments.insert(key, image.text(key));
    }
    facts.palette = image.colorTable();
    return facts;
}

bool DocumentFile::write(const QImage &image, const FileFacts &facts, const QString &path,
                         const WriteOptions &options, QString *errorString,
                         OperationProgress *progress)
{
    // Of the facts only the EXIF block is passed on; without keepMetadata an empty array takes its
    // place.
    return ImageFile::write(image, path, options.format, errorString, progress,
                            options.keepMetadata ? facts.exif : QByteArray());
}

bool DocumentFile::write(const Document &document, const QString &path, const WriteOptions &options,
                         QString *errorString, OperationProgress *progress)
{
    return write(document.image(), document.facts(), path, options, errorString, progress);
}

bool DocumentFile::writeIcon(const QImage &image, const QVector<int> &sizes, const QString &path,
                             QString *errorString)
{
    const QByteArray bytes = IconFile::encode(image, sizes);
    // Checked before the target is touched, so a failed encoding leaves an existing file as it
    // was.
    if (bytes.isEmpty()) {
        if (errorString)
            *errorString = QStringLiteral("The icon could not be encoded");
        return false;
    }
    return ImageFile::writeEncoded(bytes, path, errorString);
}
