/*
 * Extracts camera, date and exposure from an EXIF block as display text. The parser drops the
 * block's prefix, looks up tags in the first TIFF directory, then follows a pointer there to a
 * second directory with the exposure data. Reads outside the data give 0 and lookups that fail
 * give empty results, so each field is filled independently of the others.
 */
#include "ExifFields.h"

#include <QStringList>

#include <cmath>

namespace {
// Reads the TIFF structure inside an EXIF block, in the byte order its header names.
class TiffReader
{
public:
    explicit TiffReader(const QByteArray &tiff) : data(tiff)
    {
        valid = data.size() >= 8 && (data.startsWith("II") || data.startsWith("MM"));
        // Needed by each later read: "II" means the low byte comes first, "MM" the high byte.
        little = data.startsWith("II");
    }

    bool isValid() const { return valid; }
    quint32 firstDirectory() const { return u32(4); }

    // The 64-bit position lets offsets from the file be added to without wrapping before the
    // bounds check.
    quint16 u16(qint64 at) const
    {
        if (at < 0 || at + 2 > data.size())
            return 0;
        const auto b = reinterpret_cast<const uchar *>(data.constData()) + at;
        return little ? quint16(b[0] | b[1] << 8) : quint16(b[0] << 8 | b[1]);
    }
    quint32 u32(qint64 at) const
    {
        if (at < 0 || at + 4 > data.size())
            return 0;
        // The two halves swap places with the byte order, just as the bytes do within each half.
        const quint32 low = u16(at + (little ? 0 : 2));
        const quint32 high = u16(at + (little ? 2 : 0));
        return high << 16 | low;
    }

    // The directory entry of `tag` in the directory at `directory`, or -1.
    qint64 entry(quint32 directory, quint16 tag) const
    {
        // A directory is a 16-bit count followed by 12-byte entries: tag at 0, type at 2, value
        // count at 4, and at 8 the value or its offset. The limit of 512 bounds the search when
        // the count is damaged.
        const int count = u16(directory);
        for (int i = 0; i < count && i < 512; ++i) {
            const qint64 at = qint64(directory) + 2 + 12 * i;
            if (at + 12 > data.size())
                return -1;
            if (u16(at) == tag)
                return at;
        }
        return -1;
    }

    QString text(quint32 directory, quint16 tag) const
    {
        const qint64 at = entry(directory, tag);
        // Type 2 is ASCII text.
        if (at < 0 || u16(at + 2) != 2)
            return QString();
        const quint32 count = u32(at + 4);
        // Up to 4 bytes sit in the entry itself; longer text lies at the offset stored there,
        // counted from the start of the TIFF data.
        const qint64 offset = count <= 4 ? at + 8 : qint64(u32(at + 8));
        if (count == 0 || offset + count > data.size())
            return QString();
        return QString::fromLatin1(data.constData() + offset, int(count))
            .section(QChar(0), 0, 0)
            .trimmed();
    }

    // An unsigned rational as numerator and denominator; false when there is none.
    bool rational(quint32 directory, quint16 tag, quint32 *numerator, quint32 *denominator) const
    {
        const qint64 at = entry(directory, tag);
        // Type 5 is an unsigned rational, 8 bytes long, so it never fits in the entry and is
        // always reached by offset.
        if (at < 0 || u16(at + 2) != 5)
            return false;
        const qint64 offset = u32(at + 8);
        if (offset + 8 > data.size())
            return false;
        *numerator = u32(offset);
        *denominator = u32(offset + 4);
        return *denominator != 0;
    }

    quint32 number(quint32 directory, quint16 tag) const
    {
        const qint64 at = entry(directory, tag);
        if (at < 0)
            return 0;
        // A 16-bit value (type 3) fills the first two bytes of the field. Read as 32 bits in "MM"
        // order, 200 would come out as 13107200. Other types give 0, which callers take as absent.
        return u16(at + 2) == 3 ? u16(at + 8) : u16(at + 2) == 4 ? u32(at + 8) : 0;
    }

private:
    QByteArray data;
    bool valid = false;
    bool little = true;
};

constexpr quint16 makeTag = 0x010f;
constexpr quint16 modelTag = 0x0110;
constexpr quint16 dateTimeTag = 0x0132;
constexpr quint16 exifDirectoryTag = 0x8769;
constexpr quint16 exposureTimeTag = 0x829a;
constexpr quint16 fNumberTag = 0x829d;
constexpr quint16 isoTag = 0x8827;
constexpr quint16 originalDateTag = 0x9003;
} // namespace

ExifFields ExifFields::parse(const QByteArray &block)
{
    ExifFields fields;
    const QByteArray header("Exif\0\0", 6);
    // Offsets count from the TIFF header, so the 6-byte prefix has to go; a block without it is
    // read as it is.
    const TiffReader tiff(block.startsWith(header) ? block.mid(6) : block);
    if (!tiff.isValid())
        return fields;
    const quint32 first = tiff.firstDirectory();
    const QString make = tiff.text(first, makeTag);
    const QString model = tiff.text(first, modelTag);
    // Many cameras repeat the make in the model.
    fields.camera = model.startsWith(make, Qt::CaseInsensitive)
                        ? model
                        : QStringList{make, model}.join(' ').trimmed();
    fields.date = tiff.text(first, dateTimeTag);
    const quint32 exif = tiff.number(first, exifDirectoryTag);
    if (exif == 0)
        return fields;
    const QString original = tiff.text(exif, originalDateTag);
    // The date from the first directory stays as the fallback.
    if (!original.isEmpty())
        fields.date = original;
    QStringList exposure;
    quint32 n = 0;
    quint32 d = 0;
    if (tiff.rational(exif, exposureTimeTag, &n, &d)) {
        // One second or longer is shown as a decimal, 5/2 as "2.5 s"; shorter times as a fraction,
        // 10/2500 as "1/250 s".
        if (n >= d)
            exposure << QStringLiteral("%1 s").arg(double(n) / d, 0, 'g', 3);
        else
            exposure << QStringLiteral("1/%1 s").arg(std::lround(double(d) / qMax<quint32>(n, 1)));
    }
    if (tiff.rational(exif, fNumberTag, &n, &d))
        exposure << QStringLiteral("f/%1").arg(double(n) / d, 0, 'g', 3);
    if (const quint32 iso = tiff.number(exif, isoTag))
        exposure << QStringLiteral("ISO %1").arg(iso);
    fields.exposure = exposure.join(QStringLiteral(", "));
    return fields;
}
