#include "Settings.h"

#include "ImageFile.h"
#include "ImageLoader.h"

#include <QSettings>

#include <limits>

namespace {
const char *const maximizeOnStartupKey = "MaximizeOnStartup";
const char *const customWindowGeometryKey = "CustomWindowGeometry";
const char *const recentFilesKey = "RecentFiles";
const char *const multiWindowModeKey = "MultiWindowMode";
const char *const maximumImageSideKey = "MaximumImageSide";
const char *const maximumImagePixelsKey = "MaximumImagePixels";
const char *const jpegQualityKey = "JpegQuality";
const int maxRecentFiles = 8;

// A missing, unreadable or non-positive limit counts as absent: it would refuse every image.
qint64 positiveOr(const QVariant &stored, qint64 fallback)
{
    bool ok = false;
    const qint64 value = stored.toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

bool isJpegQuality(int quality)
{
    return quality >= 1 && quality <= 100;
}
} // namespace

struct SettingsPrivate
{
    bool maximizeOnStartup = false;
    bool multiWindowMode = false;
    QRect customWindowGeometry;
    QList<QVariant> recentFiles;
    int maximumImageSide = ImageLoader::defaultMaximumSide;
    qint64 maximumImagePixels = ImageLoader::defaultMaximumPixels;
    int jpegQuality = ImageFile::defaultJpegQuality;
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
    d->maximumImageSide = int(qMin<qint64>(
        positiveOr(d->store.value(maximumImageSideKey), ImageLoader::defaultMaximumSide),
        std::numeric_limits<int>::max()));
    d->maximumImagePixels =
        positiveOr(d->store.value(maximumImagePixelsKey), ImageLoader::defaultMaximumPixels);
    bool ok = false;
    const int quality = d->store.value(jpegQualityKey).toInt(&ok);
    // Quality 0 would save a blur: anything unusable counts as absent.
    if (ok && isJpegQuality(quality))
        d->jpegQuality = quality;
    applyToFiles();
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

int Settings::maximumImageSide() const
{
    return d->maximumImageSide;
}

qint64 Settings::maximumImagePixels() const
{
    return d->maximumImagePixels;
}

// Files are read and written on worker threads too, so the values they need are handed over
// rather than looked up here. The side limit also bounds the sizes that the size dialogs accept.
void Settings::applyToFiles()
{
    ImageLoader::setDefaultLimits(d->maximumImageSide, d->maximumImagePixels);
    ImageFile::setJpegQuality(d->jpegQuality);
}

void Settings::setMaximumImageSide(int pixels)
{
    if (pixels <= 0)
        return;
    d->maximumImageSide = pixels;
    d->store.setValue(maximumImageSideKey, pixels);
    d->store.sync();
    applyToFiles();
}

void Settings::setMaximumImagePixels(qint64 pixels)
{
    if (pixels <= 0)
        return;
    d->maximumImagePixels = pixels;
    d->store.setValue(maximumImagePixelsKey, pixels);
    d->store.sync();
    applyToFiles();
}

int Settings::jpegQuality() const
{
    return d->jpegQuality;
}

void Settings::setJpegQuality(int quality)
{
    if (!isJpegQuality(quality))
        return;
    d->jpegQuality = quality;
    d->store.setValue(jpegQualityKey, quality);
    d->store.sync();
    applyToFiles();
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
