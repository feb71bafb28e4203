#include "JpegExif.h"

#include <QBuffer>
#include <QFile>

namespace {
const QByteArray exifHeader("Exif\0\0", 6);
const QByteArray startOfImage("\xff\xd8", 2);
constexpr uchar app0 = 0xe0;
constexpr uchar app1 = 0xe1;
constexpr uchar startOfScan = 0xda;
constexpr uchar endOfImage = 0xd9;
// A segment's length counts its two length bytes.
constexpr int largestPayload = 0xffff - 2;
// Photos have a few dozen segments before the image data; a file of countless tiny ones is
// given up on rather than read two bytes at a time.
constexpr int segmentsSearched = 1024;

constexpr quint16 orientationTag = 0x0112;
constexpr quint16 shortType = 3;
constexpr int entrySize = 12;

quint16 bigEndian16(const QByteArray &bytes, int at)
{
    return quint16((uchar(bytes[at]) << 8) | uchar(bytes[at + 1]));
}

bool hasNoLength(uchar marker)
{
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8);
}

// The TIFF data of an EXIF block, in the byte order it declares.
class Tiff
{
public:
    Tiff(char *data, qint64 size) : data(data), size(size) {}

    bool readHeader()
    {
        if (size < 8)
            return false;
        if (data[0] == 'I' && data[1] == 'I')
            little = true;
        else if (data[0] == 'M' && data[1] == 'M')
            little = false;
        else
            return false;
        return get16(2) == 42;
    }
    bool holds(qint64 at, qint64 length) const { return at >= 0 && length <= size - at; }
    quint16 get16(qint64 at) const
    {
        const uchar a = uchar(data[at]), b = uchar(data[at + 1]);
        return little ? quint16(a | b << 8) : quint16(a << 8 | b);
    }
    quint32 get32(qint64 at) const
    {
        const quint32 first = get16(at), second = get16(at + 2);
        return little ? first | second << 16 : first << 16 | second;
    }
    void put16(qint64 at, quint16 value)
    {
        data[at + (little ? 0 : 1)] = char(value & 0xff);
        data[at + (little ? 1 : 0)] = char(value >> 8);
    }
    void put32(qint64 at, quint32 value)
    {
        put16(at + (little ? 0 : 2), quint16(value & 0xffff));
        put16(at + (little ? 2 : 0), quint16(value >> 16));
    }

private:
    char *data;
    qint64 size;
    bool little = false;
};

// Sets the orientation of the first directory to normal and unlinks the thumbnail's directory;
// false when the first directory does not fit in the block.
bool makeUpright(QByteArray &block)
{
    Tiff tiff(block.data() + exifHeader.size(), block.size() - exifHeader.size());
    if (!tiff.readHeader())
        return false;
    const qint64 directory = tiff.get32(4);
    if (directory < 8 || !tiff.holds(directory, 2))
        return false;
    const int count = tiff.get16(directory);
    const qint64 entries = directory + 2;
    if (!tiff.holds(entries, qint64(count) * entrySize))
        return false;
    for (int i = 0; i < count; ++i) {
        const qint64 entry = entries + qint64(i) * entrySize;
        if (tiff.get16(entry) != orientationTag)
            continue;
        // Written whole: one SHORT of value 1, whatever type and count the camera gave it.
        tiff.put16(entry + 2, shortType);
        tiff.put32(entry + 4, 1);
        tiff.put16(entry + 8, 1);
        tiff.put16(entry + 10, 0);
    }
    const qint64 next = entries + qint64(count) * entrySize;
    if (tiff.holds(next, 4))
        tiff.put32(next, 0);
    return true;
}
} // namespace

QByteArray JpegExif::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return read(file);
}

QByteArray JpegExif::fromJpeg(const QByteArray &jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer);
}

QByteArray JpegExif::read(QIODevice &device)
{
    if (device.read(2) != startOfImage)
        return QByteArray();
    for (int segment = 0; segment < segmentsSearched; ++segment) {
        char byte = 0;
        if (!device.getChar(&byte) || uchar(byte) != 0xff)
            return QByteArray();
        // Any number of fill bytes may come before the marker.
        do {
            if (!device.getChar(&byte))
                return QByteArray();
        } while (uchar(byte) == 0xff);
        const uchar marker = uchar(byte);
        if (marker == startOfScan || marker == endOfImage)
            return QByteArray();
        if (hasNoLength(marker))
            continue;
        const QByteArray lengthBytes = device.read(2);
        if (lengthBytes.size() != 2)
            return QByteArray();
        const int length = bigEndian16(lengthBytes, 0) - 2;
        if (length < 0 || length > device.size() - device.pos())
            return QByteArray();
        if (marker != app1) {
            device.seek(device.pos() + length);
            continue;
        }
        QByteArray payload = device.read(length);
        if (payload.size() != length)
            return QByteArray();
        // Other APP1 segments hold XMP and the like; the EXIF one may follow them.
        if (!payload.startsWith(exifHeader))
            continue;
        return makeUpright(payload) ? payload : QByteArray();
    }
    return QByteArray();
}

QByteArray JpegExif::inserted(const QByteArray &jpeg, const QByteArray &exif)
{
    if (!jpeg.startsWith(startOfImage) || !exif.startsWith(exifHeader) ||
        exif.size() > largestPayload)
        return jpeg;
    int at = startOfImage.size();
    if (jpeg.size() >= at + 4 && uchar(jpeg[at]) == 0xff && uchar(jpeg[at + 1]) == app0) {
        const int length = bigEndian16(jpeg, at + 2);
        if (jpeg.mid(at + 4, 5) == QByteArray("JFIF\0", 5) && at + 2 + length <= jpeg.size())
            at += 2 + length;
    }
    const int length = exif.size() + 2;
    QByteArray segment;
    segment.reserve(length + 2);
    segment.append(char(0xff)).append(char(app1));
    segment.append(char(length >> 8)).append(char(length & 0xff));
    segment.append(exif);
    return QByteArray(jpeg).insert(at, segment);
}
