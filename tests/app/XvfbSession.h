#pragma once

// A private X server for tests that start the real editor as a user would, with xdotool to drive
// it. The server picks a free display itself (-displayfd), so tests can run side by side.

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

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

    QString xdotool(const QStringList &arguments, int timeoutMs = 15000) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(timeoutMs)) {
            tool.kill();
            tool.waitForFinished();
            return QString();
        }
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

    // The first visible window whose name matches the regular expression, waiting for it to
    // appear; empty when none did.
    QString waitForWindow(const QString &namePattern, int timeoutMs = 20000) const
    {
        QElapsedTimer clock;
        clock.start();
        do {
            const QString found =
                xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                         QStringLiteral("--name"), namePattern})
                    .section(QLatin1Char('\n'), 0, 0);
            if (!found.isEmpty())
                return found;
            QThread::msleep(100);
        } while (clock.elapsed() < timeoutMs);
        return QString();
    }

    void key(const QString &keys) const
    {
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
    }

    QString display;

private:
    QProcess server;
};
