#include "Settings.h"

#include "ImageFile.h"
#include "ImageLoader.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QScreen>
#include <QSet>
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
const char *const autosaveSecondsKey = "AutosaveSeconds";
const char *const batchRecipeKey = "BatchRecipe";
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

// A window much larger than the screen made Qt's X11 backing store fail at every start, and one
// beside every screen cannot be reached: the geometry is moved and shrunk into the available
// area of the screen it overlaps most, else of the primary screen.
QRect fittedToScreen(const QRect &geometry)
{
    // Without a GUI (a program that only reads the settings) there is no screen to fit.
    if (!geometry.isValid() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return geometry;
    QScreen *best = QGuiApplication::primaryScreen();
    qint64 bestOverlap = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect overlap = screen->availableGeometry() & geometry;
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (area > bestOverlap) {
            best = screen;
            bestOverlap = area;
        }
    }
    if (!best)
        return geometry;
    const QRect available = best->availableGeometry();
    QRect fitted(geometry.topLeft(), geometry.size().boundedTo(available.size()));
    fitted.moveLeft(
        qBound(available.left(), fitted.left(), available.right() - fitted.width() + 1));
    fitted.moveTop(qBound(available.top(), fitted.top(), available.bottom() - fitted.height() + 1));
    return fitted;
}

// A hand-edited or damaged store may hold any number of entries; only the first eight distinct
// paths are kept, so that every Open does not wade through them.
QList<QVariant> firstRecentFiles(const QList<QVariant> &stored)
{
    QList<QVariant> kept;
    QSet<QString> seen;
    for (const QVariant &entry : stored) {
        if (kept.size() == maxRecentFiles)
            break;
        const QString path = entry.toString();
        if (path.isEmpty() || seen.contains(path))
            continue;
        seen.insert(path);
        kept.append(path);
    }
    return kept;
}

int autosaveSecondsOr(const QVariant &stored, int fallback)
{
    bool ok = false;
    const qint64 seconds = stored.toLongLong(&ok);
    if (!ok || seconds < 0)
        return fallback;
    return int(qMin<qint64>(seconds, Settings::maximumAutosaveSeconds));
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
    int autosaveSeconds = Settings::defaultAutosaveSeconds;
    QJsonObject batchRecipe;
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
    d->customWindowGeometry =
        fittedToScreen(d->store.value(customWindowGeometryKey, QVariant()).toRect());
    d->recentFiles = firstRecentFiles(d->store.value(recentFilesKey, QVariant()).toList());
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
    d->autosaveSeconds =
        autosaveSecondsOr(d->store.value(autosaveSecondsKey), defaultAutosaveSeconds);
    d->batchRecipe =
        QJsonDocument::fromJson(d->store.value(batchRecipeKey).toString().toUtf8()).object();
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

int Settings::autosaveSeconds() const
{
    return d->autosaveSeconds;
}

void Settings::setAutosaveSeconds(int seconds)
{
    if (seconds < 0)
        return;
    d->autosaveSeconds = qMin(seconds, maximumAutosaveSeconds);
    d->store.setValue(autosaveSecondsKey, d->autosaveSeconds);
    d->store.sync();
    emit autosaveSecondsChanged(d->autosaveSeconds);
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

QJsonObject Settings::batchRecipe() const
{
    return d->batchRecipe;
}

// Kept as JSON text, so that the store holds what a recipe file holds.
void Settings::setBatchRecipe(const QJsonObject &recipe)
{
    d->batchRecipe = recipe;
    d->store.setValue(batchRecipeKey,
                      QString::fromUtf8(QJsonDocument(recipe).toJson(QJsonDocument::Compact)));
    d->store.sync();
}
