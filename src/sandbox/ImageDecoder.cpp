#include "ImageDecoder.h"

#include <QCoreApplication>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QStringList>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>

namespace {

// The decoders report damage they work around (a JPEG that ends early, bytes that make no sense)
// only as warnings in Qt's log. While an image is read, the warnings of the reading thread are
// collected for it; every message still goes on to the handler that was installed before. Several
// threads may read at once: the handler stays installed while any of them reads.
constexpr int keptWarnings = 3;
std::mutex collectorsLock;
QHash<QThread *, QStringList *> collectors;
QtMessageHandler previousHandler = nullptr;

void collectWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard<std::mutex> guard(collectorsLock);
        previous = previousHandler;
        if (type != QtDebugMsg && type != QtInfoMsg) {
            QStringList *collected = collectors.value(QThread::currentThread());
            if (collected && collected->size() < keptWarnings)
                collected->append(message);
        }
    }
    if (previous)
        previous(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

bool readCollectingWarnings(QImageReader &reader, QImage *image, QStringList *messages)
{
    QThread *const thread = QThread::currentThread();
    {
        const std::lock_guard<std::mutex> guard(collectorsLock);
        if (collectors.isEmpty())
            previousHandler = qInstallMessageHandler(collectWarning);
        collectors.insert(thread, messages);
    }
    const bool read = reader.read(image);
    {
        const std::lock_guard<std::mutex> guard(collectorsLock);
        collectors.remove(thread);
        if (collectors.isEmpty()) {
            qInstallMessageHandler(previousHandler);
            previousHandler = nullptr;
        }
    }
    return read;
}

// Skips GIF data sub-blocks up to their terminator; false when the data ends first.
bool skipSubBlocks(QIODevice *device)
{
    for (;;) {
        char size = 0;
        if (!device->getChar(&size))
            return false;
        if (size == 0)
            return true;
        if (device->skip(quint8(size)) != quint8(size))
            return false;
    }
}

// Qt's GIF decoder shows whatever arrived before the data ran out, without a word; walking the
// blocks up to the trailer tells.
bool gifEndsEarly(QIODevice *device)
{
    const QByteArray header = device->read(13);
    if (header.size() < 13)
        return true;
    const auto skipColourTable = [device](quint8 flags) {
        if (!(flags & 0x80))
            return true;
        const qint64 size = 3 << ((flags & 7) + 1);
        return device->skip(size) == size;
    };
    if (!skipColourTable(quint8(header[10])))
        return true;
    for (;;) {
        // Data that ends between blocks, or junk there, leaves every picture whole; some writers
        // leave out the trailer.
        char block = 0;
        if (!device->getChar(&block))
            return false;
        switch (block) {
        case ';': // trailer
            return false;
        case '!': // extension: a label, then sub-blocks
            if (!device->getChar(&block) || !skipSubBlocks(device))
                return true;
            break;
        case ',': { // image: descriptor, colour table, code size, then the data's sub-blocks
            const QByteArray descriptor = device->read(9);
            char codeSize = 0;
            if (descriptor.size() < 9 || !skipColourTable(quint8(descriptor[8])) ||
                !device->getChar(&codeSize) || !skipSubBlocks(device))
                return true;
            break;
        }
        default:
            return false;
        }
    }
}

// Qt's BMP decoder leaves the rows it did not get blank; the header says how much must follow.
bool bmpEndsEarly(QIODevice *device)
{
    const QByteArray header = device->read(38);
    if (header.size() < 30)
        return true;
    const auto u16 = [&header](int at) {
        return qFromLittleEndian<quint16>(header.constData() + at);
    };
    const auto u32 = [&header](int at) {
        return qFromLittleEndian<quint32>(header.constData() + at);
    };
    const qint64 dataOffset = u32(10);
    const quint32 infoSize = u32(14);
    qint64 width = 0, height = 0, bitsPerPixel = 0, compression = 0, imageSize = 0;
    if (infoSize == 12) {
        width = u16(18);
        height = u16(20);
        bitsPerPixel = u16(24);
    } else if (header.size() >= 38) {
        width = qint32(u32(18));
        height = qAbs(qint64(qint32(u32(22))));
        bitsPerPixel = u16(28);
        compression = u32(30);
        imageSize = u32(34);
    } else {
        return true;
    }
    // Headers the decoder accepted have sane values, but nothing here may overflow on others.
    if (width <= 0 || bitsPerPixel <= 0 || bitsPerPixel > 64)
        return false;
    qint64 needed = 0;
    if (compression == 0 || compression == 3 || compression == 6) { // plain rows, bit fields
        const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        if (height > (std::numeric_limits<qint64>::max() - dataOffset) / rowBytes)
            return true;
        needed = rowBytes * height;
    } else if (compression == 1 || compression == 2) { // run lengths
        // A run covers at most 255 pixels in two bytes, and every row ends with two more: a
        // header cannot make a few bytes stand for a whole picture.
        needed = qMax<qint64>(imageSize, height * (2 + (width + 254) / 255 * 2));
    }
    return device->size() < dataOffset + needed;
}

// Decoders of some formats (XBM, Radiance HDR, WebP) give a whole picture of the declared size
// for a file that holds none of its pixels. Each encoding has a least number of bytes for a given
// size; a file below it is damaged.
bool tooShortForItsPixels(QIODevice *device, const QByteArray &magic, const QSize &size)
{
    const qint64 width = size.width();
    const qint64 height = size.height();
    const qint64 bytes = device->size();
    if (magic.startsWith("#def")) // XBM: at least "0,", two characters, for every 8 pixels
        return bytes < (width + 7) / 8 * height * 2;
    if (magic.startsWith("#?")) // HDR: every row's header, then runs of up to 127 per channel
        return bytes < height * (4 + 4 * 2 * ((width + 126) / 127));
    if (magic.startsWith("RIFF")) { // WebP: the container says how long it is
        const QByteArray header = device->peek(12);
        if (header.size() < 12 || !header.endsWith("WEBP"))
            return false;
        return bytes < qint64(qFromLittleEndian<quint32>(header.constData() + 4)) + 8;
    }
    return false;
}

// Some decoders (TGA, PCX, SGI, Sun raster) do not tell their image's size before decoding it;
// their headers do, at fixed places. `format` is the reader's, which may come from the suffix:
// where the format has a signature, it must be there. Peeked, so the reader still starts at the
// beginning.
QSize sizeFromHeader(QIODevice *device, const QByteArray &format)
{
    const QByteArray header = device ? device->peek(32) : QByteArray();
    const auto at = [&header, &format](int offset, int bytes) -> qint64 {
        if (header.size() < offset + bytes)
            return -1;
        const char *data = header.constData() + offset;
        if (bytes == 2)
            return format == "tga" || format == "pcx" ? qFromLittleEndian<quint16>(data)
                                                      : qFromBigEndian<quint16>(data);
        return qFromBigEndian<quint32>(data);
    };
    qint64 width = -1;
    qint64 height = -1;
    if (format == "tga") {
        width = at(12, 2);
        height = at(14, 2);
    } else if (format == "pcx") {
        if (header.startsWith('\x0a') && at(8, 2) >= 0 && at(10, 2) >= 0) {
            width = at(8, 2) - at(4, 2) + 1;
            height = at(10, 2) - at(6, 2) + 1;
        }
    } else if ((format == "sgi" || format == "rgb" || format == "rgba" || format == "bw") &&
               at(0, 2) == 474) {
        width = at(6, 2);
        height = at(8, 2);
    } else if (format == "ras" && at(0, 4) == 0x59a66a95) {
        width = at(4, 4);
        height = at(8, 4);
    }
    if (width < 0 || height < 0)
        return QSize();
    // Beyond what QSize holds is beyond every limit.
    return QSize(int(qMin<qint64>(width, INT_MAX)), int(qMin<qint64>(height, INT_MAX)));
}

QImage paintable(const QImage &image)
{
    // Palette and one-bit images (GIF, PBM) cannot be painted on; give tools a true-colour image.
    const QImage::Format format = image.format();
    if (format != QImage::Format_Indexed8 && format != QImage::Format_Mono &&
        format != QImage::Format_MonoLSB)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}
} // namespace

ImageDecoder::ImageDecoder(int maximumSide, qint64 maximumPixels)
    : sideLimit(maximumSide), pixelLimit(maximumPixels)
{
}

ImageDecoder::Message ImageDecoder::emptyFile()
{
    return {QStringLiteral(QT_TRANSLATE_NOOP("ImageLoader", "The file is empty.")), {}};
}

ImageDecoder::Message ImageDecoder::notRegularFile()
{
    return {QStringLiteral(QT_TRANSLATE_NOOP("ImageLoader", "It is not a regular file.")), {}};
}

ImageDecoder::Message ImageDecoder::folder()
{
    return {QStringLiteral(QT_TRANSLATE_NOOP("ImageLoader", "It is a folder, not an image file.")),
            {}};
}

ImageDecoder::Message ImageDecoder::cancelledMessage()
{
    return {QStringLiteral(QT_TRANSLATE_NOOP("ImageLoader", "The opening was cancelled.")), {}};
}

ImageDecoder::Message ImageDecoder::outOfMemory()
{
    return {QStringLiteral(QT_TRANSLATE_NOOP(
                "ImageLoader", "There is not enough memory for an image of this size.")),
            {}};
}

QString ImageDecoder::text(const QVector<Message> &messages)
{
    QStringList lines;
    for (const Message &message : messages) {
        const QByteArray source = message.source.toUtf8();
        QString line = QCoreApplication::translate("ImageLoader", source.constData());
        for (const QString &argument : message.arguments)
            line = line.arg(argument);
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

ImageDecoder::Status ImageDecoder::decodeFile(int fd, const QByteArray &formatHint)
{
    QFile device;
    if (!device.open(fd, QIODevice::ReadOnly))
        return refuse({device.errorString(), {}});
    return decode(device, formatHint);
}

ImageDecoder::Status ImageDecoder::decodeData(const QByteArray &bytes, const QByteArray &formatHint)
{
    if (bytes.isEmpty())
        return refuse(emptyFile());
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    return decode(device, formatHint);
}

ImageDecoder::Status ImageDecoder::decode(QIODevice &device, const QByteArray &formatHint)
{
    loaded = QImage();
    declared = QSize();
    if (device.size() == 0)
        return refuse(emptyFile());
    // The suffix is tried first, but a guess the contents contradict is dropped, so a PNG saved
    // under a .bmp name still opens.
    QByteArray guess = formatHint.toLower();
    if (!guess.isEmpty()) {
        QImageReader probe(&device, guess);
        if (!probe.canRead())
            guess.clear();
        device.seek(0);
    }
    QImageReader reader(&device, guess);
    return read(reader);
}

ImageDecoder::Status ImageDecoder::read(QImageReader &reader)
{
    reader.setAutoTransform(true); // photos open upright
    frames = 1;
    deep = false;
    memoryExhausted = false;
    // Asked first: some readers (TIFF) count from wherever the file stands after reading.
    frames = qMax(1, reader.imageCount());
    declared = reader.size();
    // Asked before reading: once the data is used up the reader no longer names its format.
    const QByteArray format = reader.format();
    if (!declared.isValid())
        declared = sizeFromHeader(reader.device(), format);
    if (declared.isValid() && exceedsLimits(declared))
        return refuse(tooLargeReason(declared));

    QStringList warnings;
    // Decoders that are handed an image of the right size and format fill it instead of
    // allocating their own: the memory the caller wants the pixels in.
    QImage image;
    const QImage::Format decodedFormat = reader.imageFormat();
    if (allocate && declared.isValid() && decodedFormat != QImage::Format_Invalid &&
        decodedFormat != QImage::Format_Indexed8 && decodedFormat != QImage::Format_Mono &&
        decodedFormat != QImage::Format_MonoLSB)
        image = allocate(declared, decodedFormat);
    const uchar *given = image.constBits();
    if (!readCollectingWarnings(reader, &image, &warnings) && given && image.constBits() == given)
        image = QImage(); // nothing was decoded into it
    if (image.isNull()) {
        memoryExhausted = std::any_of(warnings.cbegin(), warnings.cend(), [](const QString &text) {
            return text.contains(QLatin1String("out of memory"));
        });
        return refuse(memoryExhausted ? outOfMemory() : Message{reader.errorString(), {}});
    }
    // A format that does not declare its size is checked once it is decoded.
    if (exceedsLimits(image.size()))
        return refuse(tooLargeReason(image.size()));
    deep = image.depth() > 32 || image.format() == QImage::Format_Grayscale16;
    image = paintable(image);
    if (image.isNull()) {
        memoryExhausted = true;
        return refuse(outOfMemory());
    }
    // By the contents: the reader names the format the suffix suggested even when the contents
    // made it decode another.
    QIODevice *device = reader.device();
    if (device && device->seek(0)) {
        const QByteArray magic = device->peek(4);
        const bool early = magic.startsWith("GIF8") ? gifEndsEarly(device)
                           : magic.startsWith("BM")
                               ? bmpEndsEarly(device)
                               : tooShortForItsPixels(device, magic, image.size());
        if (early)
            warnings.prepend(QStringLiteral(QT_TRANSLATE_NOOP(
                "ImageLoader", "The file ends before the picture does; the rest is missing.")));
    }

    loaded = image;
    why.clear();
    for (const QString &warning : qAsConst(warnings))
        why.append({warning, {}});
    result = warnings.isEmpty() ? Opened : OpenedDamaged;
    return result;
}

ImageDecoder::Status ImageDecoder::refuse(const Message &reason)
{
    loaded = QImage();
    why = {reason};
    result = Refused;
    return result;
}

bool ImageDecoder::exceedsLimits(const QSize &size) const
{
    return size.width() > sideLimit || size.height() > sideLimit ||
           qint64(size.width()) * size.height() > pixelLimit;
}

ImageDecoder::Message ImageDecoder::tooLargeReason(const QSize &size) const
{
    return {QStringLiteral(QT_TRANSLATE_NOOP(
                "ImageLoader", "The image is %1 x %2 pixels; the largest image that opens has %3 "
                               "pixels per side and %4 pixels in all.")),
            {QString::number(size.width()), QString::number(size.height()),
             QString::number(sideLimit), QString::number(pixelLimit)}};
}
