#pragma once

#include "ImageDecoder.h"

#include <QByteArray>
#include <QVector>

// What the decoder program tells the editor over its reply pipe: records of a type byte, a
// 32-bit little-endian length and that many bytes. Progress records ('P') carry the permille
// done; the one result record ('R') the outcome and, for an image, how its pixels lie in the
// shared memory. The editor trusts none of it: parse() refuses anything out of range, so a
// decoder taken over by a hostile file can make the open fail but not the editor.
struct DecoderReply
{
    static constexpr char progressRecord = 'P';
    static constexpr char resultRecord = 'R';
    // No record is longer: a reason of a few sentences fits many times over.
    static constexpr int maximumRecord = 64 * 1024;
    static constexpr int maximumMessages = 16;
    static constexpr int maximumArguments = 8;
    static constexpr int maximumText = 2048;

    ImageDecoder::Status status = ImageDecoder::Refused;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    int format = 0;
    int declaredWidth = -1;
    int declaredHeight = -1;
    int frames = 1;
    bool deep = false;
    QVector<ImageDecoder::Message> messages;

    bool hasImage() const
    {
        return status == ImageDecoder::Opened || status == ImageDecoder::OpenedDamaged;
    }
    // The bytes the pixels take in the shared memory.
    qint64 pixelBytes() const { return qint64(bytesPerLine) * height; }

    QByteArray serialize() const;
    // False, leaving `reply` unspecified, for a payload that is not a well-formed result.
    static bool parse(const QByteArray &payload, DecoderReply *reply);

    static QByteArray frame(char type, const QByteArray &payload);
    // Takes the first whole record off the front of `buffer`: true with its type and payload,
    // false when it is not all there yet. A record that cannot be one (an unknown type, a length
    // past the maximum) sets `malformed`.
    static bool takeRecord(QByteArray &buffer, char *type, QByteArray *payload, bool *malformed);
};
