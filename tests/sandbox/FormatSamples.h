#pragma once

// A small picture in every format the image plugins read: written by Qt's writer where there is
// one, else put together here byte by byte (the readers of GIF, SVG, PSD, XCF, HDR, EXR, ORA and
// ANI have no writer). Each decodes to a picture of `width` x `height` with something in it.

#include "robust/HostileCorpus.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

class FormatSamples
{
public:
    static constexpr int width = 24;
    static constexpr int height = 16;

    // The bytes of a picture in `format` (a reader's name, such as "psd"); empty when neither a
    // writer nor a recipe here makes one.
    static QByteArray of(const QByteArray &format)
    {
        if (format == "gif")
            return HostileCorpus::gif(picture().convertToFormat(QImage::Format_RGB32));
        if (format == "svg")
            return svg();
        if (format == "psd")
            return psd();
        if (format == "xcf")
            return xcf();
        if (format == "hdr")
            return hdr();
        if (format == "exr")
            return exr();
        if (format == "ora")
            return ora();
        if (format == "ani")
            return ani();
        if (!QImageWriter::supportedImageFormats().contains(format))
            return QByteArray();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const bool oneBit = format == "pbm" || format == "xbm" || format == "wbmp";
        QImageWriter writer(&buffer, format);
        if (!writer.write(oneBit ? picture().convertToFormat(QImage::Format_Mono) : picture()))
            return QByteArray();
        return bytes;
    }

    // Red on the left half, half-transparent blue at the top right.
    static QImage picture()
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(0, 0, width / 2, height, Qt::red);
        painter.fillRect(width / 2, 0, width / 2, height / 2, QColor(0, 0, 255, 128));
        return image;
    }

    // Text in the families an SVG names most, so that the fonts they need are found.
    static QByteArray svg()
    {
        return "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='16'>"
               "<rect width='12' height='16' fill='red'/>"
               "<text x='12' y='8' font-size='8'>Hi</text>"
               "<text x='12' y='16' font-size='8' font-family='serif'>Hi</text>"
               "<text x='0' y='16' font-size='8' font-family='monospace' "
               "font-weight='bold'>Hi</text>"
               "<text x='0' y='8' font-size='8' font-family='Liberation Sans' "
               "font-style='italic'>Hi</text></svg>";
    }

private:
    static QByteArray be16(quint16 value)
    {
        QByteArray bytes(2, Qt::Uninitialized);
        qToBigEndian(value, bytes.data());
        return bytes;
    }
    static QByteArray be32(quint32 value) { return HostileCorpus::bigEndian32(value); }
    static QByteArray le16(quint16 value)
    {
        QByteArray bytes(2, Qt::Uninitialized);
        qToLittleEndian(value, bytes.data());
        return bytes;
    }
    static QByteArray le32(quint32 value)
    {
        QByteArray bytes(4, Qt::Uninitialized);
        qToLittleEndian(value, bytes.data());
        return bytes;
    }

    // RGB, eight bits, uncompressed planes.
    static QByteArray psd()
    {
        QByteArray bytes("8BPS");
        bytes += be16(1) + QByteArray(6, '\0') + be16(3) + be32(height) + be32(width) + be16(8) +
                 be16(3);
        bytes += be32(0) + be32(0) + be32(0); // no colour table, resources or layers
        bytes += be16(0);                     // raw data
        const QImage image = picture();
        for (int channel = 0; channel < 3; ++channel)
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    bytes += char(channel == 0   ? qRed(pixel)
                                  : channel == 1 ? qGreen(pixel)
                                                 : qBlue(pixel));
                }
        return bytes;
    }

    // One RGBA layer of one uncompressed tile.
    static QByteArray xcf()
    {
        const auto string = [](const QByteArray &text) {
            return be32(text.size() + 1) + text + '\0';
        };
        QByteArray bytes("gimp xcf file\0", 14);
        bytes += be32(width) + be32(height) + be32(0); // RGB
        bytes += be32(17) + be32(1) + char(0);         // compression: none
        bytes += be32(0) + be32(0);                    // end of properties
        const int layerAt = bytes.size() + 8 + 4;
        bytes += be32(quint32(layerAt)) + be32(0) + be32(0); // one layer, no channels
        QByteArray layer = be32(width) + be32(height) + be32(1) + string("layer");
        layer += be32(6) + be32(4) + be32(255); // opacity
        layer += be32(8) + be32(4) + be32(1);   // visible
        layer += be32(0) + be32(0);
        const int hierarchyAt = layerAt + layer.size() + 8;
        layer += be32(quint32(hierarchyAt)) + be32(0); // no mask
        const int levelAt = hierarchyAt + 4 * 3 + 4 + 4;
        layer += be32(width) + be32(height) + be32(4) + be32(quint32(levelAt)) + be32(0);
        const int tileAt = levelAt + 4 * 2 + 4 + 4;
        layer += be32(width) + be32(height) + be32(quint32(tileAt)) + be32(0);
        const QImage image = picture();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = image.pixel(x, y);
                layer += char(qRed(pixel));
                layer += char(qGreen(pixel));
                layer += char(qBlue(pixel));
                layer += char(qAlpha(pixel));
            }
        // The reader takes a whole tile of 64 x 64 even at the picture's edge.
        layer += QByteArray(64 * 64 * 4 - width * height * 4, '\0');
        return bytes + layer;
    }

    // Radiance RGBE, rows short enough to be flat.
    static QByteArray hdr()
    {
        QByteArray bytes = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " +
                           QByteArray::number(height) + " +X " + QByteArray::number(width) + "\n";
        const QImage image = picture();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = image.pixel(x, y);
                // An exponent of 128 + 8 gives the mantissas as they are, over 256.
                bytes += char(qRed(pixel) / 2);
                bytes += char(qGreen(pixel) / 2);
                bytes += char(qBlue(pixel) / 2);
                bytes += char(129);
            }
        return bytes;
    }

    // OpenEXR, one part of scan lines without compression, channels of half floats.
    static QByteArray exr()
    {
        const auto attribute = [](const QByteArray &name, const QByteArray &type,
                                  const QByteArray &value) {
            return name + '\0' + type + '\0' + le32(quint32(value.size())) + value;
        };
        QByteArray channels;
        for (const char *name : {"B", "G", "R"})
            channels += QByteArray(name) + '\0' + le32(1) + QByteArray(4, '\0') + le32(1) + le32(1);
        channels += '\0';
        const QByteArray window = le32(0) + le32(0) + le32(width - 1) + le32(height - 1);
        QByteArray one(4, Qt::Uninitialized);
        qToLittleEndian(1.0f, one.data());
        QByteArray bytes("\x76\x2f\x31\x01\x02\0\0\0", 8);
        bytes += attribute("channels", "chlist", channels);
        bytes += attribute("compression", "compression", QByteArray(1, '\0'));
        bytes += attribute("dataWindow", "box2i", window);
        bytes += attribute("displayWindow", "box2i", window);
        bytes += attribute("lineOrder", "lineOrder", QByteArray(1, '\0'));
        bytes += attribute("pixelAspectRatio", "float", one);
        bytes += attribute("screenWindowCenter", "v2f", QByteArray(8, '\0'));
        bytes += attribute("screenWindowWidth", "float", one);
        bytes += '\0';
        const int rowBytes = 3 * width * 2;
        const qint64 firstRow = bytes.size() + 8 * height;
        for (int y = 0; y < height; ++y) {
            QByteArray offset(8, Qt::Uninitialized);
            qToLittleEndian(quint64(firstRow + y * (8 + rowBytes)), offset.data());
            bytes += offset;
        }
        const QImage image = picture();
        for (int y = 0; y < height; ++y) {
            bytes += le32(quint32(y)) + le32(quint32(rowBytes));
            for (int channel = 0; channel < 3; ++channel)
                for (int x = 0; x < width; ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    const int value = channel == 0   ? qBlue(pixel)
                                      : channel == 1 ? qGreen(pixel)
                                                     : qRed(pixel);
                    // 1.0 as a half float, or zero.
                    bytes += le16(value > 127 ? 0x3c00 : 0);
                }
        }
        return bytes;
    }

    // A ZIP of stored entries.
    static QByteArray zip(const QVector<QPair<QByteArray, QByteArray>> &entries)
    {
        QByteArray local;
        QByteArray central;
        for (const auto &entry : entries) {
            const quint32 crc = HostileCorpus::crc32(entry.second);
            const QByteArray common = le16(10) + le16(0) + le16(0) + le16(0) + le16(0) + le32(crc) +
                                      le32(quint32(entry.second.size())) +
                                      le32(quint32(entry.second.size())) +
                                      le16(quint16(entry.first.size())) + le16(0);
            central += le32(0x02014b50) + le16(20) + common + le16(0) + le16(0) + le16(0) +
                       le32(0) + le32(quint32(local.size())) + entry.first;
            local += le32(0x04034b50) + common + entry.first + entry.second;
        }
        const quint16 count = quint16(entries.size());
        return local + central + le32(0x06054b50) + le16(0) + le16(0) + le16(count) + le16(count) +
               le32(quint32(central.size())) + le32(quint32(local.size())) + le16(0);
    }

    // OpenRaster: the merged image is what the reader shows.
    static QByteArray ora()
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture().save(&buffer, "png");
        const QByteArray stack = "<?xml version='1.0' encoding='UTF-8'?><image w='24' h='16'>"
                                 "<stack><layer src='data/layer.png'/></stack></image>";
        return zip({{"mimetype", "image/openraster"},
                    {"stack.xml", stack},
                    {"data/layer.png", png},
                    {"mergedimage.png", png}});
    }

    // An animated cursor of one frame, an icon.
    static QByteArray ani()
    {
        QByteArray icon;
        QBuffer buffer(&icon);
        buffer.open(QIODevice::WriteOnly);
        if (!QImageWriter(&buffer, "ico").write(picture()))
            return QByteArray();
        const auto chunk = [](const QByteArray &id, const QByteArray &data) {
            QByteArray bytes = id + le32(quint32(data.size())) + data;
            if (data.size() % 2)
                bytes += '\0';
            return bytes;
        };
        // Header: its size, frames, steps, width, height, bits, planes, rate, flags (icons).
        const QByteArray header = le32(36) + le32(1) + le32(1) + le32(0) + le32(0) + le32(0) +
                                  le32(0) + le32(10) + le32(1);
        const QByteArray body =
            "ACON" + chunk("anih", header) + chunk("LIST", "fram" + chunk("icon", icon));
        return "RIFF" + le32(quint32(body.size())) + body;
    }
};
