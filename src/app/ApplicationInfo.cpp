#include "ApplicationInfo.h"

#include <QCoreApplication>
#include <QGuiApplication>

QString ApplicationInfo::id()
{
    return QStringLiteral(CANVARO_APP_ID);
}

QString ApplicationInfo::version()
{
    return QStringLiteral(CANVARO_VERSION);
}

void ApplicationInfo::apply()
{
    // The names place the settings store, so every translation keeps them as they are.
    QCoreApplication::setApplicationName(QCoreApplication::translate("main", "Canvaro Studio"));
    QCoreApplication::setApplicationVersion(QCoreApplication::translate("main", CANVARO_VERSION));
    QCoreApplication::setOrganizationDomain(QCoreApplication::translate("main", "canvaro.org"));
    QCoreApplication::setOrganizationName(QCoreApplication::translate("main", "Canvaro"));
    // Lets the desktop match the windows to the desktop entry and its icon.
    QGuiApplication::setDesktopFileName(id());
}
