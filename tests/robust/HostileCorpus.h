#pragma once

// Makes the hostile inputs of the opening tests: files such as real machines hold after crashes,
// failed downloads and malice. Everything is generated here from fixed seeds; nothing is copied
// from elsewhere. The encoders write only what these inputs need: a GIF writer (Qt has none), raw
// PNG chunks and a JPEG whose frame header is rewritten.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QString>
#include <QVector>
#include <QtEndian>

class HostileCorpus
{
public:
    enum Outcome
    {
        Opened,
        Damaged,
        Refused
    };

    struct Input
    {
        QString name;
        QString path;
        Outcome expected;
        // A part of the message the user must see (for example the declared size).
        QString mustMention;
    };

    // Writes every input under `folder` and returns them in table order.
    static QVector<Input> write(const QString &folder)
    {
        QVector<Input> inputs;
        const QDir dir(folder);
        auto add = [&](const QString &name, const QString &file, const QByteArray &bytes,
                       Outcome expected, const QString &mention = QString()) {
            const QString path = dir.filePath(file);
            QFile out(path);
            if (out.open(QIODevice::WriteOnly))
                out.write(bytes);
            inputs.append({name, path, expected, mention});
        };

        const QImage picture = testPicture(96, 64);
        const QByteArray png = encoded(picture, "png");
        const QByteArray jpeg = encoded(picture, "jpeg");
        const QByteArray gifBytes = gif(picture);

        add("png whole", "whole.png", png, Opened);
        add("jpeg whole", "whole.jpg", jpeg, Opened);
        add("gif whole", "whole.gif", gifBytes, Opened);

        // Cut off by a failed download or a full disk.
        add("png cut at half", "half.png", png.left(png.size() / 2), Refused);
        add("jpeg cut at half", "half.jpg", jpeg.left(jpeg.size() / 2), Damaged);
        add("gif cut at half", "half.gif", gifBytes.left(gifBytes.size() / 2), Damaged);
        const QByteArray bmp = encoded(picture, "bmp");
        add("bmp whole", "whole.bmp", bmp, Opened);
        add("bmp cut at half", "half.bmp", bmp.left(bmp.size() / 2), Damaged);
        add("png cut at 8 bytes", "eight.png", png.left(8), Refused);
        add("jpeg cut at 8 bytes", "eight.jpg", jpeg.left(8), Refused);
        add("gif cut at 8 bytes", "eight.gif", gifBytes.left(8), Refused);

        for (const char *suffix : {"png", "jpg", "gif"}) {
            const QString ext = QString::fromLatin1(suffix);
            add("zero bytes ." + ext, "empty." + ext, QByteArray(), Refused, "empty");
            add("random bytes ." + ext, "noise." + ext, randomBytes(4096, qHash(ext)), Refused);
        }

        add("png with a bit flipped in its image data", "flipped.png", flippedPng(png, false),
            Refused);
        add("png with a bit flipped and the checksum mended", "flipped-crc.png",
            flippedPng(png, true), Refused);

        // Small files whose headers promise gigabytes.
        add("png header of 100000 x 100000", "header.png", pngHeaderOnly(100000, 100000), Refused,
            "100000 x 100000");
        add("gif header of 65535 x 65535", "header.gif", gifHeaderOnly(65535, 65535), Refused,
            "65535 x 65535");
        add("jpeg header of 65500 x 65500", "header.jpg", jpegHeaderOnly(jpeg, 65500, 65500),
            Refused, "65500 x 65500");
        add("valid png of 20000 x 20000", "huge.png", hugePng(20000, 20000), Refused,
            "20000 x 20000");
        // Formats whose decoders do not declare a size: their headers do.
        const QList<QByteArray> readable = QImageReader::supportedImageFormats();
        for (const char *suffix : {"tga", "pcx", "sgi", "ras"}) {
            if (!readable.contains(suffix))
                continue;
            const QString ext = QString::fromLatin1(suffix);
            add(ext + " header of 30000 x 30000", "header." + ext, headerOnly(suffix, 30000, 30000),
                Refused, "30000 x 30000");
        }

        dir.mkdir(QStringLiteral("x.png"));
        inputs.append({"folder named x.png", dir.filePath("x.png"), Refused, "folder"});
        inputs.append(
            {"missing path", dir.filePath("gone.png"), Refused, "No such file or directory"});
        add("path with spaces, a newline and non-ASCII letters",
            QString::fromUtf8("my pic\nÄrger ñandú 写真.png"), png, Opened);
        return inputs;
    }

    // A picture with detail in every row, so that a truncated file loses visible rows.
    static QImage testPicture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb((x * 5) & 0xff, (y * 7) & 0xff, ((x ^ y) * 3) & 0xff));
        return image;
    }

    static QByteArray encoded(const QImage &image, const char *format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, format).write(image);
        return bytes;
    }

    static QByteArray randomBytes(int size, quint32 seed)
    {
        QRandomGenerator random(seed);
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        return bytes;
    }

    // PNG

    static quint32 crc32(const QByteArray &bytes)
    {
        static quint32 table[256];
        static bool ready = false;
        if (!ready) {
            for (quint32 n = 0; n < 256; ++n) {
                quint32 c = n;
                for (int k = 0; k < 8; ++k)
                    c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
                table[n] = c;
            }
            ready = true;
        }
        quint32 c = 0xffffffffu;
        for (char byte : bytes)
            c = table[(c ^ quint8(byte)) & 0xff] ^ (c >> 8);
        return c ^ 0xffffffffu;
    }

    static QByteArray bigEndian32(quint32 value)
    {
        QByteArray bytes(4, Qt::Uninitialized);
        qToBigEndian(value, bytes.data());
        return bytes;
    }

    static QByteArray pngChunk(const char *type, const QByteArray &data)
    {
        const QByteArray typed = QByteArray(type, 4) + data;
        return bigEndian32(quint32(data.size())) + typed + bigEndian32(crc32(typed));
    }

    static QByteArray pngSignature() { return QByteArray("\x89PNG\r\n\x1a\n", 8); }

    static QByteArray ihdr(quint32 width, quint32 height, char depth, char colourType)
    {
        QByteArray data = bigEndian32(width) + bigEndian32(height);
        data += depth;
        data += colourType;
        data += QByteArray(3, '\0'); // deflate, adaptive filters, no interlace
        return pngChunk("IHDR", data);
    }

    // The header and the start of the image data, as a download cut short leaves it.
    static QByteArray pngHeaderOnly(quint32 width, quint32 height)
    {
        const QByteArray firstRow = qCompress(QByteArray(1 + 3 * int(width), '\0')).mid(4);
        return pngSignature() + ihdr(width, height, 8, 2) + pngChunk("IDAT", firstRow.left(64));
    }

    // A real, complete one-bit grey PNG: a few hundred kilobytes that decode to gigabytes.
    static QByteArray hugePng(int width, int height)
    {
        const int rowBytes = 1 + (width + 7) / 8;
        QByteArray raw(rowBytes * height, '\0');
        // qCompress puts the length in front of a zlib stream; PNG wants the stream alone.
        const QByteArray zlib = qCompress(raw, 9).mid(4);
        return pngSignature() + ihdr(quint32(width), quint32(height), 1, 0) +
               pngChunk("IDAT", zlib) + pngChunk("IEND", QByteArray());
    }

    // Flips one bit in the middle of the first IDAT chunk's data; with `mendChecksum` the chunk's
    // CRC is recomputed, so only the decompressor can notice.
    static QByteArray flippedPng(QByteArray png, bool mendChecksum)
    {
        const int idat = png.indexOf("IDAT");
        if (idat < 4)
            return png;
        const quint32 length = qFromBigEndian<quint32>(png.constData() + idat - 4);
        const int at = idat + 4 + int(length / 2);
        png[at] = char(png[at] ^ 0x10);
        if (mendChecksum) {
            const QByteArray typed = png.mid(idat, 4 + int(length));
            png.replace(idat + 4 + int(length), 4, bigEndian32(crc32(typed)));
        }
        return png;
    }

    // JPEG

    // Keeps a real JPEG's tables but declares another size and ends right after the scan header.
    static QByteArray jpegHeaderOnly(const QByteArray &jpeg, quint16 width, quint16 height)
    {
        QByteArray bytes = jpeg;
        int sof = -1;
        for (int i = 2; i + 1 < bytes.size(); ++i)
            if (quint8(bytes[i]) == 0xff &&
                (quint8(bytes[i + 1]) == 0xc0 || quint8(bytes[i + 1]) == 0xc2)) {
                sof = i;
                break;
            }
        const int sos = bytes.indexOf(QByteArray("\xff\xda", 2));
        if (sof < 0 || sos < 0)
            return bytes;
        qToBigEndian(height, bytes.data() + sof + 5);
        qToBigEndian(width, bytes.data() + sof + 7);
        const int scanHeader = qFromBigEndian<quint16>(bytes.constData() + sos + 2);
        return bytes.left(sos + 2 + scanHeader);
    }

    // Headers of the formats whose decoders declare no size, followed by a little image data.
    static QByteArray headerOnly(const char *format, quint16 width, quint16 height)
    {
        const QByteArray data(64, '\x11');
        auto le16 = [](QByteArray *bytes, int at, quint16 value) {
            qToLittleEndian(value, bytes->data() + at);
        };
        auto be16 = [](QByteArray *bytes, int at, quint16 value) {
            qToBigEndian(value, bytes->data() + at);
        };
        auto be32 = [](QByteArray *bytes, int at, quint32 value) {
            qToBigEndian(value, bytes->data() + at);
        };
        QByteArray header;
        if (qstrcmp(format, "tga") == 0) {
            header = QByteArray(18, '\0');
            header[2] = 10; // run-length true colour
            le16(&header, 12, width);
            le16(&header, 14, height);
            header[16] = 24;
            header[17] = 0x20;
        } else if (qstrcmp(format, "pcx") == 0) {
            header = QByteArray(128, '\0');
            header[0] = 0x0a;
            header[1] = 5;
            header[2] = 1;
            header[3] = 8;
            le16(&header, 8, quint16(width - 1));
            le16(&header, 10, quint16(height - 1));
            header[65] = 3;
            le16(&header, 66, width);
            le16(&header, 68, 1);
        } else if (qstrcmp(format, "sgi") == 0) {
            header = QByteArray(512, '\0');
            be16(&header, 0, 474);
            header[3] = 1;
            be16(&header, 4, 3);
            be16(&header, 6, width);
            be16(&header, 8, height);
            be16(&header, 10, 3);
            be32(&header, 16, 255);
        } else if (qstrcmp(format, "ras") == 0) {
            header = QByteArray(32, '\0');
            be32(&header, 0, 0x59a66a95);
            be32(&header, 4, width);
            be32(&header, 8, height);
            be32(&header, 12, 24);
            be32(&header, 16, quint32(width) * height * 3);
            be32(&header, 20, 1);
        }
        return header + data;
    }

    // GIF

    static void append16(QByteArray *bytes, quint16 value)
    {
        *bytes += char(value & 0xff);
        *bytes += char(value >> 8);
    }

    // 128 colours: two bits of red, three of green, two of blue.
    static QByteArray gifHeader(quint16 width, quint16 height)
    {
        QByteArray bytes("GIF89a");
        append16(&bytes, width);
        append16(&bytes, height);
        bytes += char(0x80 | 0x70 | 0x06); // global table of 2^(6+1) entries
        bytes += char(0);
        bytes += char(0);
        for (int i = 0; i < 128; ++i) {
            bytes += char(((i >> 5) & 3) * 85);
            bytes += char(((i >> 2) & 7) * 255 / 7);
            bytes += char((i & 3) * 85);
        }
        return bytes;
    }

    static QByteArray imageDescriptor(quint16 width, quint16 height)
    {
        QByteArray bytes(1, ',');
        append16(&bytes, 0);
        append16(&bytes, 0);
        append16(&bytes, width);
        append16(&bytes, height);
        bytes += char(0);
        return bytes;
    }

    static QByteArray gifHeaderOnly(quint16 width, quint16 height)
    {
        return gifHeader(width, height) + imageDescriptor(width, height) + char(7);
    }

    // Every code is one byte wide: with a minimum code size of 7 the codes start at 8 bits, and a
    // clear code every 100 pixels keeps the table from growing into 9-bit codes.
    static QByteArray gif(const QImage &image)
    {
        const int width = image.width();
        const int height = image.height();
        QByteArray codes;
        int sinceClear = 0;
        codes += char(128);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (sinceClear == 100) {
                    codes += char(128);
                    sinceClear = 0;
                }
                const QRgb pixel = image.pixel(x, y);
                const int index =
                    ((qRed(pixel) / 64) << 5) | ((qGreen(pixel) / 32) << 2) | (qBlue(pixel) / 64);
                codes += char(index);
                ++sinceClear;
            }
        codes += char(129); // end of information

        QByteArray bytes = gifHeader(quint16(width), quint16(height)) +
                           imageDescriptor(quint16(width), quint16(height));
        bytes += char(7);
        for (int at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            bytes += char(block.size());
            bytes += block;
        }
        bytes += char(0);
        bytes += ';';
        return bytes;
    }
};
