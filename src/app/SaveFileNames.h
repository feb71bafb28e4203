#pragma once

#include <QString>
#include <QStringList>

// The file-type choices of the Save As dialog and the suffix rules that go with them.
class SaveFileNames
{
public:
    static QStringList filters();
    // The first filter naming the suffix (ignoring case), else the catch-all filter.
    static QString preselectedFilter(const QString &suffix);
    // A name without a suffix gets the suffix of the selected filter, or ".png" for the catch-all.
    static QString withDefaultSuffix(const QString &name, const QString &selectedFilter);
};
