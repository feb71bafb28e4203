#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The file-type choices of the Save As dialog and the suffix rules that go with them: every
// format this machine writes, PNG first, each under its usual name and suffixes.
class SaveFileNames
{
public:
    enum Options
    {
        NoOptions,
        Quality,
        PngCompression,
        TiffCompression
    };
    struct Format
    {
        QString name;
        // The first is the one a name without a suffix gets.
        QStringList suffixes;
        Options options = NoOptions;
        bool holdsTransparency = true;
        // Pixels come back exactly as written (as far as the format's colours reach).
        bool lossless = true;
    };
    // The formats there are writers for here, in the order the dialog offers them.
    static QVector<Format> formats();
    // The format of the file `path` names by its suffix; one without suffixes when none has it.
    static Format formatOf(const QString &path);

    static QStringList filters();
    // The first filter naming the suffix (ignoring case), else the catch-all filter.
    static QString preselectedFilter(const QString &suffix);
    // A name without a suffix gets the first suffix of the selected filter, or ".png" for the
    // catch-all.
    static QString withDefaultSuffix(const QString &name, const QString &selectedFilter);
};
