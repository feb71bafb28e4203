// Starts the real editor on a private X server, as a user would from a terminal.

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void saveRewritesRelativePathInPlaceAndQuitEnds();

private:
    QString xdotool(const QStringList &arguments, int timeoutMs = 15000);
    QProcessEnvironment editorEnvironment(const QString &home) const;

    QProcess xserver;
    QString display;
};

void TestEndToEnd::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    QVERIFY2(!xvfb.isEmpty(), "Xvfb is needed (Debian package xvfb)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is needed (Debian package xdotool)");
    // The server picks a free display and writes its number to our pipe.
    xserver.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY(xserver.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(xserver.canReadLine(), 15000);
    display = QStringLiteral(":") + QString::fromLatin1(xserver.readLine()).trimmed();
}

void TestEndToEnd::cleanupTestCase()
{
    xserver.terminate();
    xserver.waitForFinished(5000);
}

QProcessEnvironment TestEndToEnd::editorEnvironment(const QString &home) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    return env;
}

QString TestEndToEnd::xdotool(const QStringList &arguments, int timeoutMs)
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

void TestEndToEnd::saveRewritesRelativePathInPlaceAndQuitEnds()
{
    QTemporaryDir home;
    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("picture.png"));
    QImage picture(120, 80, QImage::Format_ARGB32);
    picture.fill(QColor(30, 120, 200));
    QVERIFY(picture.save(path));
    const QDateTime old = QDateTime::currentDateTime().addYears(-10);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }

    QProcess editor;
    editor.setProcessEnvironment(editorEnvironment(home.path()));
    editor.setWorkingDirectory(work.path());
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(QStringLiteral(CANVARO_BINARY_DIR "/canvaro-studio"), {QStringLiteral("picture.png")});
    QVERIFY(editor.waitForStarted());

    const QString windowId = xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                      QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                      QStringLiteral("^Canvaro Studio$")})
                                 .section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(!windowId.isEmpty(), "the main window did not appear");
    QTest::qWait(1000); // let the document window settle
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId});
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+s")});

    // Ctrl+S writes back to the absolute path the relative argument named, without a dialog.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).lastModified() > old.addYears(5), 15000);
    QCOMPARE(QImageReader(path).read().pixelColor(10, 10), QColor(30, 120, 200));
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("picture.png")});

    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+q")});
    QVERIFY2(editor.waitForFinished(15000), "Ctrl+Q did not end the editor");
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
