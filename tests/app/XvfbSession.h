#pragma once

// A private X server for tests that start the real editor as a user would, with xdotool to drive
// it. The server picks a free display itself (-displayfd), so tests can run side by side.
//
// The editor takes what it is sent in its own time, so a test waits for what the server shows:
// a window appearing or going, the pointer arriving, a screenshot showing what it looks for.
// Screenshots are taken by the test program itself, run again as a child on the server: its
// main() hands over to screenshotChild() when isScreenshotChild() says so.

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

class XvfbSession
{
public:
    ~XvfbSession()
    {
        server.terminate();
        server.waitForFinished(5000);
    }

    // Empty on success, else what is missing.
    // 96 dpi, as most desktops report, so the editor lays out as it does for most users.
    QString start(int dpi = 96, const QString &screen = QStringLiteral("1280x1024x24"))
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return QStringLiteral("Xvfb is needed (Debian package xvfb)");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            return QStringLiteral("xdotool is needed (Debian package xdotool)");
        if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            return QStringLiteral("xprop is needed (Debian package x11-utils)");
        // -noreset: otherwise the server resets as the last program leaves, and the next one a
        // test starts may find no server to connect to.
        server.start(
            xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), screen, QStringLiteral("-dpi"), QString::number(dpi),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!server.waitForStarted())
            return QStringLiteral("Xvfb did not start");
        QElapsedTimer clock;
        clock.start();
        while (!server.canReadLine() && clock.elapsed() < 15000)
            server.waitForReadyRead(200);
        if (!server.canReadLine())
            return QStringLiteral("Xvfb reported no display");
        display = QStringLiteral(":") + QString::fromLatin1(server.readLine()).trimmed();
        return QString();
    }

    // The environment of a program shown on this server, with a home of its own.
    QProcessEnvironment environment(const QString &home) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        return env;
    }

    QString xdotool(const QStringList &arguments, int timeoutMs = 15000, bool *ran = nullptr) const
    {
        return run(QStringLiteral("xdotool"), arguments, timeoutMs, ran);
    }

    // What an X client run on this server prints; empty when it did not end in time. `ran` tells
    // whether it ended in time without an error from the server: a window that goes while the
    // client looks at it ends the client so, and an empty answer then means nothing.
    QString run(const QString &program, const QStringList &arguments, int timeoutMs = 15000,
                bool *ran = nullptr) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        tool.setProcessEnvironment(env);
        tool.start(program, arguments);
        const bool ended = tool.waitForFinished(timeoutMs);
        if (!ended) {
            tool.kill();
            tool.waitForFinished();
        }
        if (ran)
            *ran = ended && tool.exitStatus() == QProcess::NormalExit &&
                   !tool.readAllStandardError().contains("X Error");
        return ended ? QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed() : QString();
    }

    // The first visible window whose name matches the regular expression, of the process `pid`
    // if one is given, waiting for it to appear; empty when none did.
    QString waitForWindow(const QString &namePattern, int timeoutMs = 30000, qint64 pid = 0) const
    {
        QStringList arguments{QStringLiteral("search"), QStringLiteral("--sync"),
                              QStringLiteral("--onlyvisible")};
        if (pid > 0)
            arguments << QStringLiteral("--all") << QStringLiteral("--pid") << QString::number(pid);
        arguments << QStringLiteral("--name") << namePattern;
        // A search that a window going meanwhile ended early is started again.
        QString found;
        const QDeadlineTimer deadline(timeoutMs);
        while (found.isEmpty() && !deadline.hasExpired())
            found = xdotool(arguments, int(qMax<qint64>(1, deadline.remainingTime())))
                        .section(QLatin1Char('\n'), 0, 0);
        return found;
    }

    // The visible windows whose name matches, as they are now; `ran` tells whether the search
    // could look at them all.
    QStringList visibleWindows(const QString &namePattern, bool *ran = nullptr) const
    {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--name"), namePattern},
                       15000, ran)
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The menus that the process `pid` has open now, each a window of its own; -1 when they
    // could not be counted.
    int openMenus(qint64 pid) const
    {
        bool ran = false;
        const QStringList windows =
            xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--pid"), QString::number(pid)},
                    15000, &ran)
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!ran)
            return -1;
        int menus = 0;
        for (const QString &window : windows)
            menus += run(QStringLiteral("xprop"),
                         {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_WINDOW_TYPE")})
                         .contains(QLatin1String("_NET_WM_WINDOW_TYPE_POPUP_MENU"));
        return menus;
    }

    // Waits until the process `pid` has `count` menus open; returns whether it had in time.
    bool waitForOpenMenus(qint64 pid, int count, int timeoutMs = 30000) const
    {
        return QTest::qWaitFor([&] { return openMenus(pid) == count; }, timeoutMs);
    }

    // Waits until no visible window matches; returns whether none did in time.
    bool waitForNoWindow(const QString &namePattern, int timeoutMs = 30000) const
    {
        return QTest::qWaitFor(
            [&] {
                bool ran = false;
                return visibleWindows(namePattern, &ran).isEmpty() && ran;
            },
            timeoutMs);
    }

    // Where the window is on the screen, and how large.
    QRect geometry(const QString &windowId) const
    {
        const QString shell =
            xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), windowId});
        QHash<QString, int> values;
        for (const QString &line : shell.split(QLatin1Char('\n')))
            values.insert(line.section(QLatin1Char('='), 0, 0),
                          line.section(QLatin1Char('='), 1).toInt());
        return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                     values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
    }

    QPoint mouseLocation() const
    {
        const QString shell =
            xdotool({QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
        QHash<QString, int> values;
        for (const QString &line : shell.split(QLatin1Char('\n')))
            values.insert(line.section(QLatin1Char('='), 0, 0),
                          line.section(QLatin1Char('='), 1).toInt());
        return QPoint(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")));
    }

    // Moves the pointer to `pos` in the window and returns once the server has it there.
    bool moveMouse(const QString &windowId, const QPoint &pos) const
    {
        const QPoint target = geometry(windowId).topLeft() + pos;
        // xdotool's --sync waits for the pointer to leave where it is, so never if it is there.
        if (mouseLocation() == target)
            return true;
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(target.x()),
                 QString::number(target.y())});
        return mouseLocation() == target;
    }

    // The window as the screen shows it; null when it could not be taken.
    QImage grab(const QString &windowId) const
    {
        const QRect rect = geometry(windowId);
        const QString file = shots.filePath(QStringLiteral("shot.png"));
        QFile::remove(file);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("DISPLAY"), display);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(screenshotFlag), file, QString::number(rect.x()),
                     QString::number(rect.y()), QString::number(rect.width()),
                     QString::number(rect.height())});
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            child.kill();
            child.waitForFinished();
            return QImage();
        }
        return QImage(file);
    }

    // Takes screenshots of the window until one `shows` what is looked for; returns whether one
    // did in time, and keeps the last one taken in `shot` if given.
    bool waitForShot(const QString &windowId, const std::function<bool(const QImage &)> &shows,
                     QImage *shot = nullptr, int timeoutMs = 30000) const
    {
        QImage last;
        const bool shown = QTest::qWaitFor(
            [&] {
                last = grab(windowId);
                return !last.isNull() && shows(last);
            },
            timeoutMs);
        if (shot)
            *shot = last;
        return shown;
    }

    // Takes screenshots until two in a row are alike: the window has been drawn and is at rest
    // (a folder read, a layout settled). Returns that picture, or a null one.
    QImage waitForStillShot(const QString &windowId, int timeoutMs = 30000) const
    {
        QImage last = grab(windowId);
        const bool still = QTest::qWaitFor(
            [&] {
                const QImage shot = grab(windowId);
                const bool alike = !shot.isNull() && shot == last;
                last = shot;
                return alike;
            },
            timeoutMs);
        return still ? last : QImage();
    }

    // Whether the screenshot shows a window drawn: until it is, the screen shows what was under
    // it, the black of the empty screen or another window.
    static bool isDrawn(const QImage &shot)
    {
        int black = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                black += (shot.pixel(x, y) & 0xffffff) == 0;
        return black < shot.width() * shot.height() / 2;
    }

    static bool isScreenshotChild(int argc, char **argv)
    {
        return argc == 7 && qstrcmp(argv[1], screenshotFlag) == 0;
    }

    // The child that grab() starts: saves the screen's rectangle x y w h to a file.
    static int screenshotChild(int argc, char **argv)
    {
        QGuiApplication app(argc, argv);
        const QStringList args = QCoreApplication::arguments();
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
            0, args.at(3).toInt(), args.at(4).toInt(), args.at(5).toInt(), args.at(6).toInt());
        return shot.save(args.at(2), "PNG") ? 0 : 1;
    }

    void key(const QString &keys) const
    {
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
    }

    QString display;

private:
    static constexpr char screenshotFlag[] = "--xvfb-screenshot";

    QProcess server;
    QTemporaryDir shots;
};
