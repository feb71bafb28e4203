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

#include "XvfbSession.h"

namespace {
// Whether the screenshot shows a good part of the 120 x 80 picture of one colour.
bool showsPicture(const QImage &shot, const QColor &colour)
{
    int pixels = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            pixels += (shot.pixel(x, y) & 0xffffff) == (colour.rgb() & 0xffffff);
    return pixels >= 120 * 80 / 2;
}
} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void saveRewritesRelativePathInPlaceAndQuitEnds();

private:
    XvfbSession x;
};

// start() reports failure as text, and an empty string means the server runs. A failure here keeps
// the test below from running.
void TestEndToEnd::initTestCase()
{
    const QString problem = x.start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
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
    editor.setProcessEnvironment(x.environment(home.path()));
    editor.setWorkingDirectory(work.path());
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(QStringLiteral(CANVARO_BINARY_DIR "/canvaro-studio"),
                 {QStringLiteral("picture.png")});
    QVERIFY(editor.waitForStarted());

    const QString windowId = x.waitForWindow(QStringLiteral("^Canvaro Studio$"));
    QVERIFY2(!windowId.isEmpty(), "the main window did not appear");
    // The file is read once the window is up; keys sent before it shows would find no document.
    QVERIFY2(
        x.waitForShot(windowId,
                      [](const QImage &shot) { return showsPicture(shot, QColor(30, 120, 200)); }),
        "the picture was not shown");
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId});
    x.key(QStringLiteral("ctrl+s"));

    // Ctrl+S writes back to the absolute path the relative argument named, without a dialog.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).lastModified() > old.addYears(5), 15000);
    QCOMPARE(QImageReader(path).read().pixelColor(10, 10), QColor(30, 120, 200));
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("picture.png")});

    x.key(QStringLiteral("ctrl+q"));
    QVERIFY2(editor.waitForFinished(15000), "Ctrl+Q did not end the editor");
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);
}

int main(int argc, char **argv)
{
    if (XvfbSession::isScreenshotChild(argc, argv))
        return XvfbSession::screenshotChild(argc, argv);
    QCoreApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestEndToEnd test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_endtoend.moc"
