#include "SaveFileNames.h"

#include <QCoreApplication>
#include <QFileInfo>

QStringList SaveFileNames::filters()
{
    return {QCoreApplication::translate("MainWindow", ".png (*.png)"),
            QCoreApplication::translate("MainWindow", ".jpg (*.jpg *.jpeg)"),
            QCoreApplication::translate("MainWindow", ".bmp (*.bmp)"),
            QCoreApplication::translate("MainWindow", ".pbm (*.pbm)"),
            QCoreApplication::translate("MainWindow", ".pgm (*.pgm)"),
            QCoreApplication::translate("MainWindow", ".ppm (*.ppm)"),
            QCoreApplication::translate("MainWindow", "All Files (*)")};
}

QString SaveFileNames::preselectedFilter(const QString &suffix)
{
    const QStringList all = filters();
    if (!suffix.isEmpty()) {
        for (const QString &filter : all) {
            if (filter.contains(suffix, Qt::CaseInsensitive))
                return filter;
        }
    }
    return all.last();
}

QString SaveFileNames::withDefaultSuffix(const QString &name, const QString &selectedFilter)
{
    if (!QFileInfo(name).suffix().isEmpty())
        return name;
    if (selectedFilter == filters().last())
        return name + QStringLiteral(".png");
    const QStringList parts = selectedFilter.split(QStringLiteral(" ("));
    return parts.size() == 2 ? name + parts.first() : name;
}
