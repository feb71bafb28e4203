/*
 * Builds the bytes of an icon file holding one image at several sizes. encode() first renders each
 * size through iconImage() and bitmap(), because the directory it writes next needs every
 * picture's byte length and offset. The picture data then follows in the same order as the
 * directory entries.
 */
#include "IconFile.h"

#include <QPainter>
#include <QtEndian>

namespace {
void putWord(QByteArray &bytes, quint16 value)
{
    const quint16 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&little), 2);
}

void putLong(QByteArray &bytes, quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&little), 4);
}

// A device-independent bitmap as icons hold it: the header gives twice the height (the colour
// rows and the mask rows), rows go bottom up, and the one-bit mask follows, all clear, since the
// alpha channel says what shows.
QByteArray bitmap(const QImage &picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const int size = argb.width();
    // Mask rows are padded to whole 32-bit words: 16 pixels take 4 bytes, 48 take 8.
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray bytes;
    putLong(bytes, 40);
    putLong(bytes, quint32(size));
    putLong(bytes, quint32(2 * size));
    putWord(bytes, 1);
    putWord(bytes, 32);
    putLong(bytes, 0);
    // Colour and mask bytes without the 40-byte header: for size 16, 1024 + 64 = 1088.
    putLong(bytes, quint32(size * size * 4 + maskStride * size));
    for (int i = 0; i < 4; ++i)
        putLong(bytes, 0);
    for (int y = size - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        // Written little-endian, a QRgb becomes the bytes blue, green, red, alpha.
        for (int x = 0; x < size; ++x)
            putLong(bytes, line[x]);
    }
    bytes.append(QByteArray(maskStride * size, '\0'));
    return bytes;
}
} // namespace

const QVector<int> &IconFile::standardSizes()
{
    static const QVector<int> sizes{16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QImage IconFile::iconImage(const QImage &image, int size)
{
    QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    if (image.isNull())
        return square;
    // The aspect ratio is kept and the rest stays transparent: a 200 x 100 image at size 32
    // becomes 32 x 16, drawn 8 rows down.
    const QImage scaled = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&square);
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    return square;
}

QByteArray IconFile::encode(const QImage &image, const QVector<int> &sizes)
{
    if (image.isNull() || sizes.isEmpty())
        return QByteArray();
    QVector<QByteArray> pictures;
    for (int size : sizes)
        pictures << bitmap(iconImage(image, qBound(1, size, 256)));
    QByteArray bytes;
    putWord(bytes, 0);
    putWord(bytes, 1);
    putWord(bytes, quint16(sizes.size()));
    // Picture data starts after the 6-byte header and one 16-byte entry per size, so at 38 for two
    // sizes.
    quint32 offset = quint32(6 + 16 * sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        // Must be clamped exactly as when the pictures were rendered, or the entry would state a
        // different size from its bitmap.
        const int size = qBound(1, sizes[i], 256);
        // 256 is written as 0: the field has one byte.
        bytes.append(char(size == 256 ? 0 : size));
        bytes.append(char(size == 256 ? 0 : size));
        bytes.append(char(0));
        bytes.append(char(0));
        putWord(bytes, 1);
        putWord(bytes, 32);
        putLong(bytes, quint32(pictures[i].size()));
        putLong(bytes, offset);
        offset += quint32(pictures[i].size());
    }
    for (const QByteArray &picture : pictures)
        bytes += picture;
    return bytes;
}
