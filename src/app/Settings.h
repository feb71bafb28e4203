#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QRect>
#include <QVariant>

struct SettingsPrivate;

// The persisted preferences. Every value is read once when the object is created and written
// through to the platform's settings store, flushed at once, whenever it is set, so nothing is lost
// if the program ends abruptly. Reached through instance(); never destroyed.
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
    // How often modified documents are copied for recovery after a crash, in seconds; 0 means
    // never. 120 unless set; at most a day.
    int autosaveSeconds() const;
    static constexpr int defaultAutosaveSeconds = 120;
    static constexpr int maximumAutosaveSeconds = 24 * 60 * 60;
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
    // A negative interval is ignored; a longer one than a day counts as a day.
    void setAutosaveSeconds(int seconds);
    void setBatchRecipe(const QJsonObject &recipe);
    // Appends a new path and keeps the newest eight; a listed path keeps its place.
    void addRecentFile(const QString &path);

signals:
    // Emitted on every setMultiWindowMode, also when the value stays the same.
    void multiWindowModeChanged(bool multiWindowMode);
    void autosaveSecondsChanged(int seconds);

private:
    Settings();
    ~Settings() override;
    void applyToFiles();

    SettingsPrivate *d;
};
