#include "Settings.h"

#include <QSettings>

namespace {
const char *const maximizeOnStartupKey = "MaximizeOnStartup";
const char *const customWindowGeometryKey = "CustomWindowGeometry";
const char *const recentFilesKey = "RecentFiles";
const char *const multiWindowModeKey = "MultiWindowMode";
const int maxRecentFiles = 8;
} // namespace

struct SettingsPrivate
{
    bool maximizeOnStartup = false;
    bool multiWindowMode = false;
    QRect customWindowGeometry;
    QList<QVariant> recentFiles;
    // Placed by the organisation and application names set at start.
    QSettings store;
};

Settings *Settings::instance()
{
    static Settings *settings = new Settings;
    return settings;
}

Settings::Settings() : d(new SettingsPrivate)
{
    d->maximizeOnStartup = d->store.value(maximizeOnStartupKey, QVariant()).toBool();
    d->customWindowGeometry = d->store.value(customWindowGeometryKey, QVariant()).toRect();
    d->recentFiles = d->store.value(recentFilesKey, QVariant()).toList();
    d->multiWindowMode = d->store.value(multiWindowModeKey, QVariant()).toBool();
}

Settings::~Settings()
{
    delete d;
}

bool Settings::maximizeOnStartup() const
{
    return d->maximizeOnStartup;
}

bool Settings::multiWindowMode() const
{
    return d->multiWindowMode;
}

QRect Settings::customWindowGeometry() const
{
    return d->customWindowGeometry;
}

QList<QVariant> Settings::recentFiles() const
{
    return d->recentFiles;
}

void Settings::setMaximizeOnStartup(bool maximize)
{
    d->maximizeOnStartup = maximize;
    d->store.setValue(maximizeOnStartupKey, maximize);
    d->store.sync();
}

void Settings::setCustomWindowGeometry(const QRect &geometry)
{
    d->customWindowGeometry = geometry;
    d->store.setValue(customWindowGeometryKey, geometry);
    d->store.sync();
}

void Settings::setMultiWindowMode(bool multiWindowMode)
{
    d->multiWindowMode = multiWindowMode;
    d->store.setValue(multiWindowModeKey, multiWindowMode);
    d->store.sync();
    emit multiWindowModeChanged(multiWindowMode);
}

void Settings::addRecentFile(const QString &path)
{
    if (!d->recentFiles.contains(QVariant(path))) {
        d->recentFiles.append(path);
        if (d->recentFiles.size() > maxRecentFiles)
            d->recentFiles.removeFirst();
    }
    d->store.setValue(recentFilesKey, d->recentFiles);
    d->store.sync();
}
