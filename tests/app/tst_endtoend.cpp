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
    // Ten years back, so a rewrite cannot be missed through coarse file times. The check below
    // asks for a time later than five years ago, which the old stamp fails and a fresh save
    // passes.
    const QDateTime old = QDateTime::currentDateTime().addYears(-10);
    {
        // setFileTime() needs an open file. The block closes it again before the editor starts.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }

    QProcess editor;
    editor.setProcessEnvironment(x.environment(home.path()));
    // The bare file name given as argument resolves against this folder.
    editor.setWorkingDirectory(work.path());
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(QStringLiteral(CANVARO_BINARY_DIR "/canvaro-studio"),
                 {QStringLiteral("picture.png")});
    QVERIFY(editor.waitForStarted());

    const QString windowId = x.waitForWindow(QStringLiteral("^Canvaro Studio$"));
    QVERIFY2(!windowId.isEmpty(), "the main window did not appear");
    QTest::qWait(1000); // let the document window settle
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId});
    x.key(QStringLiteral("ctrl+s"));

    // Ctrl+S writes back to the absolute path the relative argument named, without a dialog.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).lastModified() > old.addYears(5), 15000);
    QCOMPARE(QImageReader(path).read().pixelColor(10, 10), QColor(30, 120, 200));
    // Hidden files are listed too, so a leftover temporary or backup file beside the picture would
    // fail the test.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("picture.png")});

    x.key(QStringLiteral("ctrl+q"));
    QVERIFY2(editor.waitForFinished(15000), "Ctrl+Q did not end the editor");
    // waitForFinished() is also true after a crash. Only the exit status tells the two apart.
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);
}

// The test process opens no window itself and needs no display; only the editor it starts connects
// to the private server.
QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
