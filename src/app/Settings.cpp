#include "Settings.h"

#include "ImageFile.h"
#include "ImageLoader.h"

#include <QGuiApplication>
#include <QHash>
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
const char *const pngCompressionKey = "PngCompression";
const char *const tiffCompressionKey = "TiffCompression";
const char *const copyrightNameKey = "CopyrightName";

// The formats with a quality of their own besides JPEG, and their keys.
const char *qualityKey(const QByteArray &format)
{
    if (format == "webp")
        return "WebpQuality";
    if (format == "avif")
        return "AvifQuality";
    if (format == "heif" || format == "heic")
        return "HeifQuality";
    if (format == "jxl")
        return "JxlQuality";
    return nullptr;
}
const QByteArray qualityFormats[] = {"webp", "avif", "heif", "jxl"};

bool isTiffCompression(const QString &method)
{
    return method == QLatin1String("none") || method == QLatin1String("lzw") ||
           method == QLatin1String("deflate");
}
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
    QHash<QByteArray, int> qualities;
    int pngCompression = ImageFile::defaultPngCompression;
    QString tiffCompression = QString::fromLatin1(ImageFile::defaultTiffCompression);
    QString copyrightName;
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
    for (const QByteArray &format : qualityFormats) {
        const int stored = d->store.value(qualityKey(format)).toInt(&ok);
        d->qualities[format] = ok && isJpegQuality(stored) ? stored : ImageFile::defaultQuality;
    }
    const int level = d->store.value(pngCompressionKey).toInt(&ok);
    if (ok && level >= 0 && level <= 9)
        d->pngCompression = level;
    const QString method = d->store.value(tiffCompressionKey).toString();
    if (isTiffCompression(method))
        d->tiffCompression = method;
    d->copyrightName = d->store.value(copyrightNameKey).toString();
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
    for (auto it = d->qualities.cbegin(); it != d->qualities.cend(); ++it)
        ImageFile::setQuality(it.key(), it.value());
    ImageFile::setPngCompression(d->pngCompression);
    ImageFile::setTiffCompression(d->tiffCompression.toLatin1());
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

int Settings::formatQuality(const QByteArray &format) const
{
    if (format == "jpg" || format == "jpeg")
        return d->jpegQuality;
    const char *key = qualityKey(format);
    return key ? d->qualities.value(format == "heic" ? QByteArray("heif") : format) : 0;
}

void Settings::setFormatQuality(const QByteArray &format, int quality)
{
    if (format == "jpg" || format == "jpeg") {
        setJpegQuality(quality);
        return;
    }
    const char *key = qualityKey(format);
    if (!key || !isJpegQuality(quality))
        return;
    d->qualities[format == "heic" ? QByteArray("heif") : format] = quality;
    d->store.setValue(key, quality);
    d->store.sync();
    applyToFiles();
}

int Settings::pngCompression() const
{
    return d->pngCompression;
}

void Settings::setPngCompression(int level)
{
    if (level < 0 || level > 9)
        return;
    d->pngCompression = level;
    d->store.setValue(pngCompressionKey, level);
    d->store.sync();
    applyToFiles();
}

QString Settings::tiffCompression() const
{
    return d->tiffCompression;
}

void Settings::setTiffCompression(const QString &method)
{
    if (!isTiffCompression(method))
        return;
    d->tiffCompression = method;
    d->store.setValue(tiffCompressionKey, method);
    d->store.sync();
    applyToFiles();
}

QString Settings::copyrightName() const
{
    return d->copyrightName;
}

void Settings::setCopyrightName(const QString &name)
{
    d->copyrightName = name;
    d->store.setValue(copyrightNameKey, name);
    d->store.sync();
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
    // A path used again becomes the newest.
    d->recentFiles.removeAll(QVariant(path));
    d->recentFiles.append(path);
    if (d->recentFiles.size() > maxRecentFiles)
        d->recentFiles.removeFirst();
    d->store.setValue(recentFilesKey, d->recentFiles);
    d->store.sync();
}
