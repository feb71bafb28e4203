#pragma once

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVariant>

struct SettingsPrivate;

// The persisted preferences. Every value is read once when the object is created and written
// through to the platform's settings store, flushed at once, whenever it is set, so nothing is lost
// if the program ends abruptly. Reached through instance(); never destroyed. A settings file that
// is not a plain file of the user's is neither read nor written: the values of that run stay in
// memory (SettingsFile).
class Settings : public QObject
{
    Q_OBJECT
public:
    static Settings *instance();

    bool maximizeOnStartup() const;
    bool multiWindowMode() const;
    // The geometry read from the store is fitted into the screen it lies on most (or the primary
    // screen): a window larger than the screen, or off every screen, cannot be used. A geometry
    // set while the program runs is returned as set.
    QRect customWindowGeometry() const;
    // Paths, oldest first and newest last; at most eight, also when the store holds more.
    QList<QVariant> recentFiles() const;
    // The largest image that opens: pixels per side and pixels in all. Larger images are refused
    // before they are decoded; the side is also the largest that New and Image Size accept.
    int maximumImageSide() const;
    qint64 maximumImagePixels() const;
    // The quality JPEG files are saved at, 1 to 100; 90 unless set.
    int jpegQuality() const;
    // The quality WebP, AVIF, HEIF and JPEG XL files are saved at ("webp", "avif", "heif", "jxl";
    // "jpg" is jpegQuality()), 1 to 100; 90 unless set. 0 for a format without a quality.
    int formatQuality(const QByteArray &format) const;
    // PNG's compression level, 0 (none) to 9 (smallest); 6 unless set.
    int pngCompression() const;
    // TIFF's compression: "none", "lzw" or "deflate"; "lzw" unless set.
    QString tiffCompression() const;
    // The name the Copyright command signs with; empty until one is given.
    QString copyrightName() const;
    // How often modified documents are copied for recovery after a crash, in seconds; 0 means
    // never. 120 unless set; at most a day.
    int autosaveSeconds() const;
    static constexpr int defaultAutosaveSeconds = 120;
    static constexpr int maximumAutosaveSeconds = 24 * 60 * 60;

    // Folders: where Open and Save As start when no document is active (empty: the folder last
    // used, else Pictures), and whether they start in the active document's folder (true).
    QString startFolder() const;
    bool startInDocumentFolder() const;
    // Saving: whether a photo's metadata is kept (true); whether to ask before transparency is
    // flattened into a format without it (true).
    bool keepMetadata() const;
    bool askBeforeFlattening() const;
    // Compression: the qualities of the lossy formats, as formatQuality() of each (PNG and TIFF
    // above).
    int webpQuality() const { return formatQuality("webp"); }
    int avifQuality() const { return formatQuality("avif"); }
    int heifQuality() const { return formatQuality("heif"); }
    int jxlQuality() const { return formatQuality("jxl"); }
    // Layout: the checkerboard's square in screen pixels (8) and its two colours; the grid's
    // spacing in image pixels (16) and its colour.
    int checkerboardSize() const;
    QColor checkerboardLight() const;
    QColor checkerboardDark() const;
    int gridSpacing() const;
    QColor gridColor() const;
    // Default values: the New dialog's size (800 x 600), resolution in pixels per inch (96) and
    // background (white unless transparent); the brush width (1) and spray radius (32).
    QSize newImageSize() const;
    int newImageResolution() const;
    bool newImageTransparent() const;
    int brushWidth() const;
    int sprayRadius() const;
    // History: the RAM the histories of all documents may hold before their least recently used
    // steps go to the undo cache file, in megabytes; 0 (one eighth of the physical memory) unless
    // set.
    int historyBudgetMegabytes() const;
    // Startup: whether the documents open at the last quit open again (false), and their files.
    bool reopenDocuments() const;
    QStringList openDocuments() const;

    // The batch recipe last run or edited (BatchRecipe::toJson()); empty unless set.
    QJsonObject batchRecipe() const;

    void setMaximizeOnStartup(bool maximize);
    void setCustomWindowGeometry(const QRect &geometry);
    void setMultiWindowMode(bool multiWindowMode);
    // A limit below one pixel would refuse every image and is ignored.
    void setMaximumImageSide(int pixels);
    void setMaximumImagePixels(qint64 pixels);
    // A quality outside 1 to 100 is ignored.
    void setJpegQuality(int quality);
    // A quality outside 1 to 100, or for a format without one, is ignored.
    void setFormatQuality(const QByteArray &format, int quality);
    // A level outside 0 to 9 is ignored.
    void setPngCompression(int level);
    // Anything but the three names is ignored.
    void setTiffCompression(const QString &method);
    void setCopyrightName(const QString &name);
    // A negative interval is ignored; a longer one than a day counts as a day.
    void setAutosaveSeconds(int seconds);
    void setBatchRecipe(const QJsonObject &recipe);
    // Values outside the ranges above are ignored, as are invalid colours and sizes.
    void setStartFolder(const QString &folder);
    void setStartInDocumentFolder(bool start);
    void setKeepMetadata(bool keep);
    void setAskBeforeFlattening(bool ask);
    void setWebpQuality(int quality) { setFormatQuality("webp", quality); }
    void setAvifQuality(int quality) { setFormatQuality("avif", quality); }
    void setHeifQuality(int quality) { setFormatQuality("heif", quality); }
    void setJxlQuality(int quality) { setFormatQuality("jxl", quality); }
    void setCheckerboardSize(int pixels);
    void setCheckerboardLight(const QColor &color);
    void setCheckerboardDark(const QColor &color);
    void setGridSpacing(int pixels);
    void setGridColor(const QColor &color);
    void setNewImageSize(const QSize &size);
    void setNewImageResolution(int pixelsPerInch);
    void setNewImageTransparent(bool transparent);
    void setBrushWidth(int pixels);
    void setSprayRadius(int pixels);
    void setHistoryBudgetMegabytes(int megabytes);
    void setReopenDocuments(bool reopen);
    void setOpenDocuments(const QStringList &paths);
    // Appends a new path and keeps the newest eight; a listed path keeps its place.
    void addRecentFile(const QString &path);

signals:
    // Emitted on every setMultiWindowMode, also when the value stays the same.
    void multiWindowModeChanged(bool multiWindowMode);
    void autosaveSecondsChanged(int seconds);
    // The checkerboard or the grid changed: canvases draw again.
    void canvasLookChanged();
    void historyBudgetChanged(int megabytes);

private:
    Settings();
    ~Settings() override;
    void applyToFiles();
    template <typename T> void store(const char *key, T &field, const T &value);

    SettingsPrivate *d;
};
