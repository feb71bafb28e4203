/*
 * Turns a decoder's outcome into bytes and back, in two layers. serialize() writes the fields one
 * after another and frame() puts a type and length before them; on the other side takeRecord()
 * cuts whole records from a growing buffer and parse() reads the fields back. The fields carry no
 * tags, so serialize() and parse() have to keep the same order.
 */
#include "DecoderReply.h"

#include <QImage>
#include <QtEndian>

namespace {

void putInt(QByteArray &out, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// The limit counts UTF-8 bytes, not characters, as readText() does when it checks the length.
void putText(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8().left(DecoderReply::maximumText);
    putInt(out, utf8.size());
    out.append(utf8);
}

// Reads from a payload, failing for good once anything is missing.
class Cursor
{
public:
    explicit Cursor(const QByteArray &bytes) : data(bytes) {}

    bool readInt(qint32 *value)
    {
        if (data.size() - position < 4)
            return false;
        *value = qFromLittleEndian<qint32>(data.constData() + position);
        position += 4;
        return true;
    }
    bool readText(QString *text)
    {
        qint32 size = 0;
        // Sign and maximum are checked before the size is compared with the bytes left, so
        // fromUtf8() stays within the data.
        if (!readInt(&size) || size < 0 || size > DecoderReply::maximumText ||
            data.size() - position < size)
            return false;
        *text = QString::fromUtf8(data.constData() + position, size);
        position += size;
        return true;
    }
    bool atEnd() const { return position == data.size(); }

private:
    // Held by reference, so the payload has to outlive the cursor.
    const QByteArray &data;
    int position = 0;
};

bool paintableFormat(int format)
{
    // Palette formats need a colour table the reply does not carry; the decoder converts them.
    return format > QImage::Format_Invalid && format < QImage::NImageFormats &&
           format != QImage::Format_Mono && format != QImage::Format_MonoLSB &&
           format != QImage::Format_Indexed8 && format != QImage::Format_Alpha8;
}

} // namespace

QByteArray DecoderReply::serialize() const
{
    QByteArray out;
    putInt(out, status);
    putInt(out, width);
    putInt(out, height);
    putInt(out, bytesPerLine);
    putInt(out, format);
    putInt(out, declaredWidth);
    putInt(out, declaredHeight);
    putInt(out, frames);
    putInt(out, deep ? 1 : 0);
    // The count written has to be the cut one, since parse() reads exactly that many messages;
    // those past the limit are dropped.
    const int count = qMin(messages.size(), maximumMessages);
    putInt(out, count);
    for (int i = 0; i < count; ++i) {
        const ImageDecoder::Message &message = messages.at(i);
        putText(out, message.source);
        const int arguments = qMin(message.arguments.size(), maximumArguments);
        putInt(out, arguments);
        for (int a = 0; a < arguments; ++a)
            putText(out, message.arguments.at(a));
    }
    return out;
}

bool DecoderReply::parse(const QByteArray &payload, DecoderReply *reply)
{
    Cursor in(payload);
    // These go into locals so that their ranges are checked before they become an enum, a bool or
    // a loop bound.
    qint32 status, deep, count;
    if (!in.readInt(&status) || !in.readInt(&reply->width) || !in.readInt(&reply->height) ||
        !in.readInt(&reply->bytesPerLine) || !in.readInt(&reply->format) ||
        !in.readInt(&reply->declaredWidth) || !in.readInt(&reply->declaredHeight) ||
        !in.readInt(&reply->frames) || !in.readInt(&deep) || !in.readInt(&count))
        return false;
    if (status < ImageDecoder::Opened || status > ImageDecoder::Cancelled || deep < 0 || deep > 1 ||
        count < 0 || count > maximumMessages || reply->frames < 1)
        return false;
    reply->status = ImageDecoder::Status(status);
    reply->deep = deep == 1;
    reply->messages.clear();
    for (int i = 0; i < count; ++i) {
        ImageDecoder::Message message;
        qint32 arguments = 0;
        if (!in.readText(&message.source) || !in.readInt(&arguments) || arguments < 0 ||
            arguments > maximumArguments)
            return false;
        for (int a = 0; a < arguments; ++a) {
            QString argument;
            if (!in.readText(&argument))
                return false;
            message.arguments << argument;
        }
        reply->messages << message;
    }
    if (!in.atEnd())
        return false;
    // A reply without an image has no pixels to describe, so its geometry is not checked.
    if (!reply->hasImage())
        return true;
    // The pixels must lie as a QImage over the shared memory can take them: whole 32-bit rows of
    // at least the width.
    if (reply->width <= 0 || reply->height <= 0 || !paintableFormat(reply->format))
        return false;
    const int depth = QImage::toPixelFormat(QImage::Format(reply->format)).bitsPerPixel();
    // Bits rounded up to whole bytes: 5 pixels of 24 bits need 15. A bytesPerLine of 16 then
    // passes, while 15 is no multiple of 4 and 80 is more than 64 over.
    const qint64 rowBytes = (qint64(reply->width) * depth + 7) / 8;
    return depth > 0 && reply->bytesPerLine % 4 == 0 && reply->bytesPerLine >= rowBytes &&
           reply->bytesPerLine <= rowBytes + 64;
}

// The payload has to stay within maximumRecord, as takeRecord() calls a longer one malformed.
QByteArray DecoderReply::frame(char type, const QByteArray &payload)
{
    QByteArray out(1, type);
    putInt(out, payload.size());
    out.append(payload);
    return out;
}

bool DecoderReply::takeRecord(QByteArray &buffer, char *type, QByteArray *payload, bool *malformed)
{
    *malformed = false;
    if (buffer.size() < 5)
        return false;
    const char kind = buffer.at(0);
    const qint32 length = qFromLittleEndian<qint32>(buffer.constData() + 1);
    // Judged as soon as the five header bytes are there, so a bad length is refused at once
    // instead of being waited for.
    if ((kind != progressRecord && kind != resultRecord) || length < 0 || length > maximumRecord) {
        *malformed = true;
        return false;
    }
    if (buffer.size() - 5 < length)
        return false;
    *type = kind;
    *payload = buffer.mid(5, length);
    // With 12 bytes buffered and a length of 3, 8 go and 4 stay as the start of the next record.
    buffer.remove(0, 5 + length);
    return true;
}
