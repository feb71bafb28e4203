/*
 * Keeps the user's preferences in memory and in a QSettings store. The constructor reads the keys
 * once, putting a default in place of values that are missing or fail their checks, and the
 * getters then answer from memory alone. A setter changes the field, writes the key and syncs the
 * store; some also hand values to the image file code through applyToFiles() or emit a signal. The
 * single object is made by the first call of instance(), so the organisation and application names
 * that place the store must be set before it.
 */
#include "Settings.h"

#include "ImageFile.h"
#include "ImageLoader.h"
#include "SettingsFile.h"

#include <QGuiApplication>
#include <QHash>
#include <QJsonDocument>
#include <QScreen>
#include <QSet>
#include <QSettings>

#include <limits>

namespace {
// These strings are the names in users' existing stores: after renaming one, the value saved under
// the old name is no longer found and the default applies.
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
    // Names are compared exactly, so callers must pass them in lower case. A null result means
    // that the format has no quality setting here, and callers test for it.
    if (format == "webp")
        return "WebpQuality";
    if (format == "avif")
        return "AvifQuality";
    // Both names share one stored value; in memory it is held under "heif" only.
    if (format == "heif" || format == "heic")
        return "HeifQuality";
    if (format == "jxl")
        return "JxlQuality";
    return nullptr;
}
// The names used as keys of the qualities in memory. "heic" is absent because it is turned into
// "heif" before a lookup. Each name listed here needs a key in qualityKey(), since the constructor
// uses the result without a null test.
const QByteArray qualityFormats[] = {"webp", "avif", "heif", "jxl"};

bool isTiffCompression(const QString &method)
{
    return method == QLatin1String("none") || method == QLatin1String("lzw") ||
           method == QLatin1String("deflate");
}
const char *const batchRecipeKey = "BatchRecipe";
const int maxRecentFiles = 8;

// The preferences of the dialog's tabs: key, default and the values that count, in one place.
struct IntKey
{
    // Both ends of the range count as accepted. The same limits serve the reading at start and the
    // setter, so a value that a setter takes is also taken at the next start.
    const char *key;
    int fallback;
    int minimum;
    int maximum;
    bool accepts(int value) const { return value >= minimum && value <= maximum; }
};
const IntKey checkerboardSizeKey{"CheckerboardSize", 8, 2, 64};
const IntKey gridSpacingKey{"GridSpacing", 16, 2, 1024};
const IntKey newImageResolutionKey{"NewImageResolution", 96, 1, 10000};
const IntKey brushWidthKey{"BrushWidth", 1, 1, 99};
const IntKey sprayRadiusKey{"SprayRadius", 32, 1, 200};
// The upper end, 1 << 20, is 1048576 megabytes.
const IntKey historyBudgetKey{"HistoryBudgetMegabytes", 0, 0, 1 << 20};
const char *const startFolderKey = "StartFolder";
const char *const startInDocumentFolderKey = "StartInDocumentFolder";
const char *const keepMetadataKey = "KeepMetadata";
const char *const askBeforeFlatteningKey = "AskBeforeFlattening";
const char *const checkerboardLightKey = "CheckerboardLight";
const char *const checkerboardDarkKey = "CheckerboardDark";
const char *const gridColorKey = "GridColor";
const char *const newImageSizeKey = "NewImageSize";
const char *const newImageTransparentKey = "NewImageTransparent";
const char *const reopenDocumentsKey = "ReopenDocuments";
const char *const openDocumentsKey = "OpenDocuments";

// A value out of range is replaced by the default, not moved to the nearest limit: a stored
// CheckerboardSize of 65 reads as 8, not 64. Missing or non-numeric values leave `ok` false and
// end the same way.
int readInt(const QSettings &store, const IntKey &key)
{
    bool ok = false;
    const int value = store.value(key.key).toInt(&ok);
    return ok && key.accepts(value) ? value : key.fallback;
}

// An absent key is told apart from a stored false, because toBool() gives false for both and would
// switch off the preferences that are on by default.
bool readBool(const QSettings &store, const char *key, bool fallback)
{
    const QVariant value = store.value(key);
    return value.isValid() ? value.toBool() : fallback;
}

// An absent key or a name QColor cannot parse gives an invalid colour, and so the fallback.
QColor readColor(const QSettings &store, const char *key, const QColor &fallback)
{
    const QColor color(store.value(key).toString());
    return color.isValid() ? color : fallback;
}

// A missing, unreadable or non-positive limit counts as absent: it would refuse every image.
qint64 positiveOr(const QVariant &stored, qint64 fallback)
{
    bool ok = false;
    const qint64 value = stored.toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

// The qualities of the other formats are held to this range too, both when read and when set.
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
    // The choice when the window overlaps none of the screens; it is null when there is no screen
    // at all.
    QScreen *best = QGuiApplication::primaryScreen();
    qint64 bestOverlap = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect overlap = screen->availableGeometry() & geometry;
        // Widened before multiplying, since the product of two int sides may not fit an int.
        // Without an overlap the area is 0, which never beats the starting value, and of two equal
        // overlaps the first screen wins.
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (area > bestOverlap) {
            best = screen;
            bestOverlap = area;
        }
    }
    if (!best)
        return geometry;
    const QRect available = best->availableGeometry();
    // Shrinking comes before moving: once the size fits, the lower bound given to qBound below
    // cannot exceed the upper one.
    QRect fitted(geometry.topLeft(), geometry.size().boundedTo(available.size()));
    // QRect's right() is left + width - 1, hence the + 1. In an area 1920 wide starting at 0,
    // right() is 1919, so a window 800 wide may start at 1919 - 800 + 1 = 1120 at most; one stored
    // at 1800 moves there.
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
        // Tested before the entry is looked at, so the loop ends once eight paths are kept,
        // however long the stored list is.
        if (kept.size() == maxRecentFiles)
            break;
        const QString path = entry.toString();
        // Empty and repeated entries do not use up a place: from a, a, an empty one and b, the
        // paths a and b are kept.
        if (path.isEmpty() || seen.contains(path))
            continue;
        seen.insert(path);
        kept.append(path);
    }
    return kept;
}

// Unlike readInt(), this lowers a value that is too large to the maximum. It is read as 64 bits so
// that a number beyond int, such as 3000000000, is still recognised and limited instead of falling
// back to the default. Zero is accepted; negative values are not.
int autosaveSecondsOr(const QVariant &stored, int fallback)
{
    bool ok = false;
    const qint64 seconds = stored.toLongLong(&ok);
    if (!ok || seconds < 0)
        return fallback;
    return int(qMin<qint64>(seconds, Settings::maximumAutosaveSeconds));
}
} // namespace

// The initial values are the defaults that remain where the constructor finds nothing usable. For
// several booleans and all IntKey numbers the constructor assigns a fallback of its own, so a
// default changed here must be changed there or in the IntKey as well.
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
    // Keyed by the names in qualityFormats; the constructor gives each of them an entry. JPEG has
    // its own field instead.
    QHash<QByteArray, int> qualities;
    int pngCompression = ImageFile::defaultPngCompression;
    QString tiffCompression = QString::fromLatin1(ImageFile::defaultTiffCompression);
    QString copyrightName;
    QJsonObject batchRecipe;
    QString startFolder;
    bool startInDocumentFolder = true;
    bool keepMetadata = true;
    bool askBeforeFlattening = true;
    int checkerboardSize = checkerboardSizeKey.fallback;
    QColor checkerboardLight = QColor(255, 255, 255);
    QColor checkerboardDark = QColor(220, 220, 220);
    int gridSpacing = gridSpacingKey.fallback;
    QColor gridColor = QColor(0, 0, 0, 96);
    QSize newImageSize = QSize(800, 600);
    int newImageResolution = newImageResolutionKey.fallback;
    bool newImageTransparent = false;
    int brushWidth = brushWidthKey.fallback;
    int sprayRadius = sprayRadiusKey.fallback;
    int historyBudgetMegabytes = 0;
    bool reopenDocuments = false;
    QStringList openDocuments;
    // Placed by the organisation and application names set at start.
    QSettings store;
};

Settings *Settings::instance()
{
    // The files are looked at before the store reads them.
    static Settings *settings = [] {
        // This runs once, on the first call. The static is a plain pointer, so nothing here
        // destroys the object at exit; saved values do not depend on that, because the setters
        // sync as they go.
        SettingsFile::check();
        return new Settings;
    }();
    return settings;
}

Settings::Settings() : d(new SettingsPrivate)
{
    d->maximizeOnStartup = d->store.value(maximizeOnStartupKey, QVariant()).toBool();
    // Only the copy in memory is fitted. The stored rectangle stays as it was until
    // setCustomWindowGeometry() is called.
    d->customWindowGeometry =
        fittedToScreen(d->store.value(customWindowGeometryKey, QVariant()).toRect());
    d->recentFiles = firstRecentFiles(d->store.value(recentFilesKey, QVariant()).toList());
    d->multiWindowMode = d->store.value(multiWindowModeKey, QVariant()).toBool();
    // Read as 64 bits and then limited, so a stored 3000000000 becomes 2147483647 instead of
    // wrapping to a negative side.
    d->maximumImageSide = int(qMin<qint64>(
        positiveOr(d->store.value(maximumImageSideKey), ImageLoader::defaultMaximumSide),
        std::numeric_limits<int>::max()));
    d->maximumImagePixels =
        positiveOr(d->store.value(maximumImagePixelsKey), ImageLoader::defaultMaximumPixels);
    // Shared by the conversions below; each toInt() sets it anew, so it must be tested before the
    // next one.
    bool ok = false;
    const int quality = d->store.value(jpegQualityKey).toInt(&ok);
    // Quality 0 would save a blur: anything unusable counts as absent.
    if (ok && isJpegQuality(quality))
        d->jpegQuality = quality;
    d->autosaveSeconds =
        autosaveSecondsOr(d->store.value(autosaveSecondsKey), defaultAutosaveSeconds);
    for (const QByteArray &format : qualityFormats) {
        const int stored = d->store.value(qualityKey(format)).toInt(&ok);
        // The entry is written even when nothing usable is stored, so that later lookups and
        // applyToFiles() find every format.
        d->qualities[format] = ok && isJpegQuality(stored) ? stored : ImageFile::defaultQuality;
    }
    const int level = d->store.value(pngCompressionKey).toInt(&ok);
    // The same range as in setPngCompression(); the two must change together.
    if (ok && level >= 0 && level <= 9)
        d->pngCompression = level;
    const QString method = d->store.value(tiffCompressionKey).toString();
    // The stored name must match exactly, case included; otherwise the default set in
    // SettingsPrivate stays.
    if (isTiffCompression(method))
        d->tiffCompression = method;
    d->copyrightName = d->store.value(copyrightNameKey).toString();
    // Text that is absent or not valid JSON yields a null document, whose object() is empty, so a
    // damaged recipe reads as none.
    d->batchRecipe =
        QJsonDocument::fromJson(d->store.value(batchRecipeKey).toString().toUtf8()).object();
    const QSettings &s = d->store;
    d->startFolder = s.value(startFolderKey).toString();
    d->startInDocumentFolder = readBool(s, startInDocumentFolderKey, true);
    d->keepMetadata = readBool(s, keepMetadataKey, true);
    d->askBeforeFlattening = readBool(s, askBeforeFlatteningKey, true);
    d->checkerboardSize = readInt(s, checkerboardSizeKey);
    // The field still holds its initial value here and passes it as the fallback, so the default
    // colours are written down only in SettingsPrivate.
    d->checkerboardLight = readColor(s, checkerboardLightKey, d->checkerboardLight);
    d->checkerboardDark = readColor(s, checkerboardDarkKey, d->checkerboardDark);
    d->gridSpacing = readInt(s, gridSpacingKey);
    d->gridColor = readColor(s, gridColorKey, d->gridColor);
    // An absent key gives QSize(-1, -1), which fails the test below and leaves the default size.
    const QSize size = s.value(newImageSizeKey).toSize();
    if (size.width() >= 1 && size.height() >= 1)
        d->newImageSize = size;
    d->newImageResolution = readInt(s, newImageResolutionKey);
    d->newImageTransparent = readBool(s, newImageTransparentKey, false);
    d->brushWidth = readInt(s, brushWidthKey);
    d->sprayRadius = readInt(s, sprayRadiusKey);
    d->historyBudgetMegabytes = readInt(s, historyBudgetKey);
    d->reopenDocuments = readBool(s, reopenDocumentsKey, false);
    d->openDocuments = s.value(openDocumentsKey).toStringList();
    // Comes after the limits, qualities and compressions have been read, since it hands over the
    // fields as they are. Without it the stored values would not reach the file code until one of
    // them was changed.
    applyToFiles();
}

Settings::~Settings()
{
    // The store is a member of this struct and goes with it; QSettings writes what is still
    // pending when destroyed.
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
    // Oldest first, the order in which addRecentFile() appends; a list showing the newest on top
    // must walk it backwards.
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
    // All values are handed over on each call, so a setter need not know which one concerns it. A
    // new setting used by the file code belongs here, and its setter must then call this method.
    ImageLoader::setDefaultLimits(d->maximumImageSide, d->maximumImagePixels);
    ImageFile::setJpegQuality(d->jpegQuality);
    for (auto it = d->qualities.cbegin(); it != d->qualities.cend(); ++it)
        ImageFile::setQuality(it.key(), it.value());
    ImageFile::setPngCompression(d->pngCompression);
    // Nothing is lost in the conversion: only the ASCII names that isTiffCompression() knows get
    // into the field.
    ImageFile::setTiffCompression(d->tiffCompression.toLatin1());
}

void Settings::setMaximumImageSide(int pixels)
{
    // As in the other checking setters, an unusable value is dropped without a message: the old
    // one stays in memory and in the store.
    if (pixels <= 0)
        return;
    d->maximumImageSide = pixels;
    d->store.setValue(maximumImageSideKey, pixels);
    // Writes the change out now rather than when QSettings next gets to it, so a crash afterwards
    // does not lose it. A sync may also bring in changes made by another process, but the fields
    // in memory do not follow them.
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

// Gives 0 for a format without a quality setting. That cannot be mistaken for a real one, as
// accepted qualities run from 1 to 100.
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
        // JPEG lives in a field and key of its own; the setter called here does the check, the
        // storing and the handing over.
        setJpegQuality(quality);
        return;
    }
    const char *key = qualityKey(format);
    if (!key || !isJpegQuality(quality))
        return;
    // Must use the same "heic" to "heif" change as formatQuality(), or the value set would not be
    // the one read back.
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
    // Too large a value is lowered, not refused. The store and the signal get the lowered number,
    // so listeners should use the signal's value rather than what was asked for.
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
    // Kept exactly as given; it is fitted to the screens when the settings are next loaded.
    d->customWindowGeometry = geometry;
    d->store.setValue(customWindowGeometryKey, geometry);
    d->store.sync();
}

void Settings::setMultiWindowMode(bool multiWindowMode)
{
    d->multiWindowMode = multiWindowMode;
    d->store.setValue(multiWindowModeKey, multiWindowMode);
    d->store.sync();
    // Emitted after the field and the store are updated, so a slot that asks the settings gets the
    // new mode. It is emitted even when the mode is the same as before.
    emit multiWindowModeChanged(multiWindowMode);
}

void Settings::addRecentFile(const QString &path)
{
    // A path used again becomes the newest.
    d->recentFiles.removeAll(QVariant(path));
    // The end of the list is the newest place. With a to h stored, using c again gives a, b, d to
    // h, c.
    d->recentFiles.append(path);
    // One removal is enough, because the list held at most eight before the append. Adding i to a
    // to h makes nine, and a, the oldest, goes. No signal is emitted here, so whoever shows the
    // list must be told by the caller.
    if (d->recentFiles.size() > maxRecentFiles)
        d->recentFiles.removeFirst();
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

// The common tail of the simple setters. It checks nothing, so range tests belong in the caller,
// before the call. Colours do not go through it, since it would store the QColor itself and not
// its name, which is what readColor() expects.
template <typename T> void Settings::store(const char *key, T &field, const T &value)
{
    field = value;
    d->store.setValue(key, value);
    d->store.sync();
}

QString Settings::startFolder() const
{
    return d->startFolder;
}

bool Settings::startInDocumentFolder() const
{
    return d->startInDocumentFolder;
}

bool Settings::keepMetadata() const
{
    return d->keepMetadata;
}

bool Settings::askBeforeFlattening() const
{
    return d->askBeforeFlattening;
}

int Settings::checkerboardSize() const
{
    return d->checkerboardSize;
}

QColor Settings::checkerboardLight() const
{
    return d->checkerboardLight;
}

QColor Settings::checkerboardDark() const
{
    return d->checkerboardDark;
}

int Settings::gridSpacing() const
{
    return d->gridSpacing;
}

QColor Settings::gridColor() const
{
    return d->gridColor;
}

QSize Settings::newImageSize() const
{
    return d->newImageSize;
}

int Settings::newImageResolution() const
{
    return d->newImageResolution;
}

bool Settings::newImageTransparent() const
{
    return d->newImageTransparent;
}

int Settings::brushWidth() const
{
    return d->brushWidth;
}

int Settings::sprayRadius() const
{
    return d->sprayRadius;
}

int Settings::historyBudgetMegabytes() const
{
    return d->historyBudgetMegabytes;
}

bool Settings::reopenDocuments() const
{
    return d->reopenDocuments;
}

QStringList Settings::openDocuments() const
{
    return d->openDocuments;
}

void Settings::setStartFolder(const QString &folder)
{
    store(startFolderKey, d->startFolder, folder);
}

void Settings::setStartInDocumentFolder(bool start)
{
    store(startInDocumentFolderKey, d->startInDocumentFolder, start);
}

void Settings::setKeepMetadata(bool keep)
{
    store(keepMetadataKey, d->keepMetadata, keep);
}

void Settings::setAskBeforeFlattening(bool ask)
{
    store(askBeforeFlatteningKey, d->askBeforeFlattening, ask);
}

void Settings::setCheckerboardSize(int pixels)
{
    // Tested before storing: a value outside the range would otherwise work until the next start
    // and then be replaced by the default.
    if (!checkerboardSizeKey.accepts(pixels))
        return;
    store(checkerboardSizeKey.key, d->checkerboardSize, pixels);
    emit canvasLookChanged();
}

// Colours are stored by name (#rrggbb, #aarrggbb with alpha), readable in the store's file.
void Settings::setCheckerboardLight(const QColor &color)
{
    if (!color.isValid())
        return;
    d->checkerboardLight = color;
    // HexArgb puts the alpha first and writes it even for opaque colours: white becomes #ffffffff.
    // readColor() takes this form as well as the shorter one.
    d->store.setValue(checkerboardLightKey, color.name(QColor::HexArgb));
    d->store.sync();
    emit canvasLookChanged();
}

void Settings::setCheckerboardDark(const QColor &color)
{
    if (!color.isValid())
        return;
    d->checkerboardDark = color;
    d->store.setValue(checkerboardDarkKey, color.name(QColor::HexArgb));
    d->store.sync();
    emit canvasLookChanged();
}

void Settings::setGridSpacing(int pixels)
{
    if (!gridSpacingKey.accepts(pixels))
        return;
    store(gridSpacingKey.key, d->gridSpacing, pixels);
    emit canvasLookChanged();
}

void Settings::setGridColor(const QColor &color)
{
    if (!color.isValid())
        return;
    d->gridColor = color;
    // The alpha must be kept here, as the grid is translucent by default: QColor(0, 0, 0, 96) is
    // stored as #60000000.
    d->store.setValue(gridColorKey, color.name(QColor::HexArgb));
    d->store.sync();
    emit canvasLookChanged();
}

void Settings::setNewImageSize(const QSize &size)
{
    // Both sides must be at least 1; a size with one bad side is dropped as a whole.
    if (size.width() >= 1 && size.height() >= 1)
        store(newImageSizeKey, d->newImageSize, size);
}

void Settings::setNewImageResolution(int pixelsPerInch)
{
    // The new document command divides this by 0.0254 to get dots per metre, so 96 becomes 3780
    // after rounding; the minimum of 1 keeps the result above zero.
    if (newImageResolutionKey.accepts(pixelsPerInch))
        store(newImageResolutionKey.key, d->newImageResolution, pixelsPerInch);
}

void Settings::setNewImageTransparent(bool transparent)
{
    store(newImageTransparentKey, d->newImageTransparent, transparent);
}

void Settings::setBrushWidth(int pixels)
{
    if (brushWidthKey.accepts(pixels))
        store(brushWidthKey.key, d->brushWidth, pixels);
}

void Settings::setSprayRadius(int pixels)
{
    if (sprayRadiusKey.accepts(pixels))
        store(sprayRadiusKey.key, d->sprayRadius, pixels);
}

void Settings::setHistoryBudgetMegabytes(int megabytes)
{
    if (!historyBudgetKey.accepts(megabytes))
        return;
    store(historyBudgetKey.key, d->historyBudgetMegabytes, megabytes);
    // Reached only for an accepted value, which is already in memory and in the store by then.
    emit historyBudgetChanged(megabytes);
}

void Settings::setReopenDocuments(bool reopen)
{
    store(reopenDocumentsKey, d->reopenDocuments, reopen);
}

void Settings::setOpenDocuments(const QStringList &paths)
{
    // Replaces the whole list, so callers pass every path to be remembered; an empty list forgets
    // the earlier ones.
    store(openDocumentsKey, d->openDocuments, paths);
}
