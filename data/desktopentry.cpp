// Build-time helper: writes the desktop entry, filling its MimeType key with every image type that
// Qt's image reader can read on this machine, plugins included, but PostScript and EPS, which the
// editor refuses (their reader runs an interpreter on the file).
//
//   canvaro-desktopentry TEMPLATE OUTPUT
//
// The template's "%MIME_TYPES%" becomes the list, each type followed by ";".

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The application object lets the plugin loader look in every plugin folder Qt knows.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: canvaro-desktopentry TEMPLATE OUTPUT\n");
        return 1;
    }

    QFile in(args.at(1));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "canvaro-desktopentry: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QString entry = QString::fromUtf8(in.readAll());

    QStringList types;
    for (const QByteArray &type : QImageReader::supportedMimeTypes())
        if (!type.contains("postscript") && !type.contains("eps"))
            types << QString::fromLatin1(type);
    types.removeDuplicates();
    types.sort();
    entry.replace(QStringLiteral("%MIME_TYPES%"), types.join(QLatin1Char(';')) + QLatin1Char(';'));

    QFile out(args.at(2));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(entry.toUtf8()) < 0) {
        std::fprintf(stderr, "canvaro-desktopentry: cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
