/*
 * Converts file names between raw bytes and QString without loss. Decoding walks the bytes,
 * turning valid UTF-8 into text and each other byte into one unit from U+DC80 to U+DCFF; encoding
 * reverses this. The URL conversion and the check against Qt's own encoding are built on these
 * two.
 */
#include "LocalPath.h"

#include <QFile>
#include <QUrl>

namespace {
constexpr char16_t escapeBase = 0xdc00;

// The length of the valid UTF-8 sequence at `at`, or 0.
int sequenceLength(const QByteArray &bytes, int at, char32_t *codePoint)
{
    const auto byte = [&](int i) { return uchar(bytes.at(i)); };
    const uchar lead = byte(at);
    int length;
    char32_t value;
    char32_t lowest;
    if (lead < 0x80)
        return *codePoint = lead, 1;
    if ((lead & 0xe0) == 0xc0)
        length = 2, value = lead & 0x1f, lowest = 0x80;
    else if ((lead & 0xf0) == 0xe0)
        length = 3, value = lead & 0x0f, lowest = 0x800;
    else if ((lead & 0xf8) == 0xf0)
        length = 4, value = lead & 0x07, lowest = 0x10000;
    else
        return 0;
    // Must come before the loop, which would otherwise read past the end of a name cut off
    // mid-sequence.
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80)
            return 0;
        value = (value << 6) | (byte(at + i) & 0x3f);
    }
    // Overlong forms, surrogates and values past Unicode are not valid UTF-8.
    if (value < lowest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
        return 0;
    *codePoint = value;
    return length;
}
} // namespace

QString LocalPath::decode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (int at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const int length = sequenceLength(bytes, at, &codePoint);
        if (length == 0) {
            text += QChar(char16_t(escapeBase + uchar(bytes.at(at))));
            // Skips one byte, not the whole failed sequence: E2 82 41 becomes U+DCE2, U+DC82 and
            // "A".
            ++at;
            continue;
        }
        text += QString::fromUcs4(&codePoint, 1);
        at += length;
    }
    return text;
}

QByteArray LocalPath::encode(const QString &path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    int validFrom = 0;
    const auto flushValid = [&](int upTo) {
        if (upTo > validFrom)
            bytes += path.midRef(validFrom, upTo - validFrom).toUtf8();
    };
    for (int i = 0; i < path.size(); ++i) {
        const char16_t unit = path.at(i).unicode();
        // A unit after a high surrogate is half of a real character: U+1F480 is D83D DC80, and its
        // DC80 must not become byte 0x80.
        const bool escaped = unit >= escapeBase + 0x80 && unit <= escapeBase + 0xff &&
                             !(i > 0 && path.at(i - 1).isHighSurrogate());
        if (!escaped)
            continue;
        flushValid(i);
        bytes += char(unit - escapeBase);
        validFrom = i + 1;
    }
    flushValid(path.size());
    return bytes;
}

QString LocalPath::fromUrl(const QUrl &url)
{
    // Percent-escapes of bytes that are not UTF-8 stay escaped in the URL's encoded form.
    return decode(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

bool LocalPath::qtCanName(const QString &path)
{
    // A lone surrogate has no UTF-8 form, so Qt's bytes differ from ours once `path` holds an
    // escaped byte.
    return encode(path) == QFile::encodeName(path);
}
