/*
 * Builds the Save As filters from one table of formats, cut down to those ImageFile can write, and
 * finds formats, filters and suffixes from each other. Both formatOf() and filters() start from
 * formats(). preselectedFilter() and withDefaultSuffix() parse the filter text instead, so they
 * depend on the shape filterOf() gives it: a name, then the patterns in parentheses at the end.
 */
#include "SaveFileNames.h"

#include "ImageFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The texts are looked up in the "MainWindow" context, so their translations have to be kept under
// that name.
QString translated(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

QString filterOf(const SaveFileNames::Format &format)
{
    QStringList patterns;
    for (const QString &suffix : format.suffixes)
        patterns << QStringLiteral("*.") + suffix;
    // The JPEG entry, untranslated, becomes "JPEG image (*.jpg *.jpeg)".
    return QStringLiteral("%1 (%2)").arg(format.name, patterns.join(QLatin1Char(' ')));
}
} // namespace

QVector<SaveFileNames::Format> SaveFileNames::formats()
{
    using F = SaveFileNames::Format;
    const QVector<F> known = {
        {translated("PNG image"), {"png"}, PngCompression, true, true},
        {translated("JPEG image"), {"jpg", "jpeg"}, Quality, false, false},
        {translated("GIF image"), {"gif"}, NoOptions, true, true},
        {translated("WebP image"), {"webp"}, Quality, true, false},
        {translated("TIFF image"), {"tif", "tiff"}, TiffCompression, true, true},
        {translated("AVIF image"), {"avif"}, Quality, true, false},
        {translated("HEIF image"), {"heif", "heic"}, Quality, true, false},
        {translated("JPEG XL image"), {"jxl"}, Quality, true, false},
        {translated("Windows bitmap"), {"bmp"}, NoOptions, false, true},
        {translated("Windows icon"), {"ico"}, NoOptions, true, true},
        {translated("Windows cursor"), {"cur"}, NoOptions, true, true},
        {translated("Apple icon"), {"icns"}, NoOptions, true, true},
        {translated("Truevision TGA image"), {"tga"}, NoOptions, true, true},
        {translated("SGI image"), {"sgi", "rgb", "rgba", "bw"}, NoOptions, false, true},
        {translated("Softimage PIC image"), {"pic"}, NoOptions, true, true},
        {translated("PCX image"), {"pcx"}, NoOptions, false, true},
        {translated("X pixmap"), {"xpm"}, NoOptions, false, true},
        {translated("Portable pixmap"), {"ppm"}, NoOptions, false, true},
        // One and two colour formats keep only what their colours hold.
        {translated("Portable graymap"), {"pgm"}, NoOptions, false, false},
        {translated("Portable bitmap"), {"pbm"}, NoOptions, false, false},
        {translated("X bitmap"), {"xbm"}, NoOptions, false, false},
        {translated("Wireless bitmap"), {"wbmp"}, NoOptions, false, false},
    };
    QVector<F> result;
    // The first suffix answers for the whole format: JPEG is kept or dropped by what canWrite()
    // says of "a.jpg".
    for (const F &format : known)
        if (ImageFile::canWrite(QStringLiteral("a.") + format.suffixes.first()))
            result.append(format);
    return result;
}

SaveFileNames::Format SaveFileNames::formatOf(const QString &path)
{
    // Only the part after the last dot counts, in lower case: "scan.old.PNG" is looked up as
    // "png".
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const Format &format : formats())
        if (format.suffixes.contains(suffix))
            return format;
    return Format();
}

QStringList SaveFileNames::filters()
{
    QStringList result;
    for (const Format &format : formats())
        result << filterOf(format);
    // The catch-all has to stay last, since preselectedFilter() falls back to the last filter.
    result << translated("All Files (*)");
    return result;
}

QString SaveFileNames::preselectedFilter(const QString &suffix)
{
    const QStringList all = filters();
    if (!suffix.isEmpty()) {
        const QString pattern = QStringLiteral("*.") + suffix.toLower();
        for (const QString &filter : all) {
            // The last "(" is taken because a translated name may hold one of its own. Whole
            // patterns are compared, so "jpe" does not match "*.jpeg".
            const int open = filter.lastIndexOf(QLatin1Char('('));
            const QStringList patterns =
                filter.mid(open + 1).chopped(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (patterns.contains(pattern))
                return filter;
        }
    }
    return all.last();
}

QString SaveFileNames::withDefaultSuffix(const QString &name, const QString &selectedFilter)
{
    // Any suffix counts, known or not: "notes.v2" comes back unchanged.
    if (!QFileInfo(name).suffix().isEmpty())
        return name;
    // Captures the dot and suffix of the first pattern: "(*.jpg *.jpeg)" gives ".jpg", while "(*)"
    // has no dot and does not match.
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\*(\\.[^ )*]+)"));
    const QRegularExpressionMatch match = firstPattern.match(selectedFilter);
    return name + (match.hasMatch() ? match.captured(1) : QStringLiteral(".png"));
}
