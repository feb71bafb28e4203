#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>

// Set Wallpaper: keeps the image under the user's data folder and asks the desktop to show it,
// through the desktop portal's Wallpaper interface where a portal runs, else through the
// desktop's own setting (GNOME, Cinnamon and MATE with gsettings, Xfce with xfconf-query). The
// answer comes as finished(); nothing runs through a shell.
class WallpaperSetter : public QObject
{
    Q_OBJECT
public:
    // `bus` is the session bus unless a test gives its own.
    explicit WallpaperSetter(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                             QObject *parent = nullptr);

    // The folder the wallpaper files go to; a test sets its own.
    void setFolder(const QString &folder);
    // The desktop's name as XDG_CURRENT_DESKTOP gives it, for the fallback; a test sets its own.
    void setDesktop(const QString &desktop);

    // Saves `image` and asks for it; finished() follows, also on failure.
    void set(const QImage &image);
    QString savedPath() const { return saved; }

signals:
    // `ok` false with the reason in `message`; cancelled in the portal's own dialog is no failure
    // and gives `ok` true with `cancelled`.
    void finished(bool ok, bool cancelled, const QString &message);

private slots:
    void onPortalResponse(uint response, const QVariantMap &results);

private:
    void useDesktopSetting();
    bool run(const QString &program, const QStringList &arguments, QString *output = nullptr);

    QDBusConnection bus;
    QString folder;
    QString desktop;
    QString saved;
    QString requestPath;
};
