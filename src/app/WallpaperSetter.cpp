/*
 * Saves the picture as a PNG and then tries up to two ways of showing it. set() writes the file
 * and calls the desktop portal asynchronously; the outcome arrives later in onPortalResponse(). A
 * missing bus, an error reply or a failed response leads to useDesktopSetting(), which runs the
 * desktop's command-line tool and waits for it. The members saved and requestPath carry the state
 * between these steps and describe the latest call to set().
 */
#include "WallpaperSetter.h"

#include "DocumentFile.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>

namespace {
const char *const portalService = "org.freedesktop.portal.Desktop";
const char *const portalPath = "/org/freedesktop/portal/desktop";
const char *const portalInterface = "org.freedesktop.portal.Wallpaper";
// The Response signal belongs to the request object's interface, not to the Wallpaper interface
// that takes the call.
const char *const requestInterface = "org.freedesktop.portal.Request";
} // namespace

WallpaperSetter::WallpaperSetter(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), bus(bus),
      folder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
             QStringLiteral("/wallpaper")),
      desktop(qEnvironmentVariable("XDG_CURRENT_DESKTOP"))
{
}

// The next set() deletes the files matching wallpaper-*.png in this folder before it writes its
// own.
void WallpaperSetter::setFolder(const QString &path)
{
    folder = path;
}

void WallpaperSetter::setDesktop(const QString &name)
{
    desktop = name;
}

void WallpaperSetter::set(const QImage &image)
{
    // A new name each time: a desktop that caches the picture by its name shows the new one.
    QDir().mkpath(folder);
    // Earlier pictures go first, so the folder does not fill up with one file per call.
    for (const QString &old : QDir(folder).entryList({QStringLiteral("wallpaper-*.png")}))
        QFile::remove(QDir(folder).filePath(old));
    saved = QDir(folder).filePath(
        QStringLiteral("wallpaper-%1.png").arg(QDateTime::currentMSecsSinceEpoch()));
    QString reason;
    // Without a saved file there is nothing to point the desktop at, so the attempt ends here with
    // the reason.
    if (!DocumentFile::write(image, FileFacts(), saved, DocumentFile::WriteOptions(), &reason)) {
        emit finished(false, false,
                      tr("The wallpaper cannot be saved as %1: %2")
                          .arg(QDir::toNativeSeparators(saved), reason));
        return;
    }
    if (!bus.isConnected()) {
        useDesktopSetting();
        return;
    }
    // The portal answers on a request object whose path follows from this token; listening
    // before the call means an answer cannot come before we hear it.
    const QString token =
        QStringLiteral("canvaro%1").arg(QRandomGenerator::global()->bounded(1u << 30));
    // The portal derives the path from the caller's unique bus name without its colon and with
    // dots as underscores: :1.42 becomes 1_42, and with the token canvaro7 the path ends in
    // request/1_42/canvaro7.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    requestPath =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    bus.connect(QString(), requestPath, requestInterface, QStringLiteral("Response"), this,
                SLOT(onPortalResponse(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, portalInterface,
                                                       QStringLiteral("SetWallpaperURI"));
    // handle_token must be the same token as in requestPath, or the answer would arrive on a path
    // nobody listens to.
    const QVariantMap options{{QStringLiteral("handle_token"), token},
                              {QStringLiteral("show-preview"), false},
                              {QStringLiteral("set-on"), QStringLiteral("background")}};
    call << QString() << QUrl::fromLocalFile(saved).toString() << options;
    // The call does not block the interface. Its reply only tells whether the portal took the
    // request; a good reply emits nothing here, because the outcome follows as a Response.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            // No portal, or one without the Wallpaper interface.
            bus.disconnect(QString(), requestPath, requestInterface, QStringLiteral("Response"),
                           this, SLOT(onPortalResponse(uint, QVariantMap)));
            useDesktopSetting();
        }
    });
}

void WallpaperSetter::onPortalResponse(uint response, const QVariantMap &)
{
    // The arguments repeat those of the connect, as the match is made on them. Disconnecting first
    // means that this request is answered once, before a fallback that may take seconds.
    bus.disconnect(QString(), requestPath, requestInterface, QStringLiteral("Response"), this,
                   SLOT(onPortalResponse(uint, QVariantMap)));
    // 0: done; 1: the user said no in the portal's dialog; anything else: it failed.
    if (response == 0)
        emit finished(true, false, QString());
    else if (response == 1)
        emit finished(true, true, QString());
    else
        useDesktopSetting();
}

// Runs a program to its end and blocks the calling thread meanwhile. True means that it was found,
// ended within ten seconds, did not crash and returned 0.
bool WallpaperSetter::run(const QString &program, const QStringList &arguments, QString *output)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return false;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000)) {
        // After the kill, a second wait lets the process end before the QProcess is destroyed.
        process.kill();
        process.waitForFinished();
        return false;
    }
    // The output is filled in even when the exit code then makes the result false, so callers
    // check the result first.
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void WallpaperSetter::useDesktopSetting()
{
    const QString uri = QUrl::fromLocalFile(saved).toString();
    // The variable may list several names separated by colons, hence a search within the
    // upper-cased text: ubuntu:GNOME matches GNOME, and X-Cinnamon matches CINNAMON.
    const QString name = desktop.toUpper();
    bool ok = false;
    if (name.contains(QLatin1String("GNOME")) || name.contains(QLatin1String("UNITY"))) {
        ok = run(QStringLiteral("gsettings"),
                 {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.background"),
                  QStringLiteral("picture-uri"), uri});
        // Newer GNOME shows another picture in its dark style; older ones have no such key.
        if (ok)
            run(QStringLiteral("gsettings"),
                {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.background"),
                 QStringLiteral("picture-uri-dark"), uri});
    } else if (name.contains(QLatin1String("CINNAMON"))) {
        ok = run(QStringLiteral("gsettings"),
                 {QStringLiteral("set"), QStringLiteral("org.cinnamon.desktop.background"),
                  QStringLiteral("picture-uri"), uri});
    } else if (name.contains(QLatin1String("MATE"))) {
        // This key takes a plain file path, unlike the picture-uri keys, which take a file URI.
        ok = run(QStringLiteral("gsettings"),
                 {QStringLiteral("set"), QStringLiteral("org.mate.background"),
                  QStringLiteral("picture-filename"), saved});
    } else if (name.contains(QLatin1String("XFCE"))) {
        // Every monitor and workspace has a property of its own; each gets the picture.
        QString properties;
        if (run(QStringLiteral("xfconf-query"),
                {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-l")},
                &properties)) {
            // The listing has one property per line; only those ending in /last-image name a
            // picture, and the rest are left alone.
            for (const QString &property : properties.split(QLatin1Char('\n'))) {
                if (property.endsWith(QLatin1String("/last-image")))
                    ok |= run(QStringLiteral("xfconf-query"),
                              {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"),
                               QStringLiteral("-p"), property, QStringLiteral("-s"), saved});
            }
        }
    }
    // On Xfce one property set successfully is enough for ok. An unrecognised desktop leaves it
    // false and gets the message with the path, so the user can still use the saved picture.
    if (ok)
        emit finished(true, false, QString());
    else
        emit finished(false, false,
                      tr("This desktop cannot be asked to show a wallpaper: neither a desktop "
                         "portal nor a known desktop setting answered. The picture is saved as "
                         "%1.")
                          .arg(QDir::toNativeSeparators(saved)));
}
