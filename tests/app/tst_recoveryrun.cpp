// Work survives a kill and a logout: the real editor on a private X server, driven from the
// keyboard as a user would, with its recovery interval set to a second in its settings file.
// Image > Flip Vertical changes the document: the picture is red above blue, so a flipped one is
// blue above red.

#include "RecoveryStore.h"
#include "XvfbSession.h"

#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString editorPath = QStringLiteral(CANVARO_BINARY_DIR "/canvaro-studio");

QImage redAboveBlue()
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 100; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    return image;
}

bool isFlipped(const QImage &image)
{
    return image.size() == QSize(300, 200) && image.pixelColor(10, 10) == QColor(Qt::blue) &&
           image.pixelColor(10, 190) == QColor(Qt::red);
}

// Whether the screenshot shows the picture with `top` above `bottom`: most of its 300 columns
// pass from the one colour straight into the other.
bool showsPicture(const QImage &shot, const QColor &top, const QColor &bottom)
{
    int columns = 0;
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 0; y + 1 < shot.height(); ++y)
            if (shot.pixelColor(x, y) == top && shot.pixelColor(x, y + 1) == bottom) {
                ++columns;
                break;
            }
    return columns >= 200;
}

// Whether the screenshot shows a main window drawn without the picture. Until it is drawn, the
// screen shows there what was under it, which may be the window of the editor started first,
// picture and all.
bool showsWindowWithoutPicture(const QImage &shot)
{
    return XvfbSession::isDrawn(shot) && !showsPicture(shot, Qt::red, Qt::blue) &&
           !showsPicture(shot, Qt::blue, Qt::red);
}

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// The copies in every editor's folder under `root`.
QVector<RecoveryStore::Entry> copiesUnder(const QString &root)
{
    QVector<RecoveryStore::Entry> entries;
    for (const QString &folder : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        entries += RecoveryStore::entriesIn(QDir(root).filePath(folder));
    return entries;
}
} // namespace

class TestRecoveryRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void killedEditorsChangesAreOfferedAtTheNextStart();
    void logoutKeepsTheChangesAndEnds();

private:
    void start(QProcess &editor, const QStringList &arguments);
    void setAutosaveSeconds(int seconds);
    // Image > Flip Vertical in the main window `windowId` of `editor`, once it shows the picture.
    void flip(const QString &windowId, const QProcess &editor);

    XvfbSession x;
    std::unique_ptr<QTemporaryDir> home;
    QString picture;
    QString recoveryRoot;
};

void TestRecoveryRun::initTestCase()
{
    const QString problem = x.start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestRecoveryRun::init()
{
    home = std::make_unique<QTemporaryDir>();
    picture = home->filePath(QStringLiteral("picture.png"));
    QVERIFY(redAboveBlue().save(picture));
    recoveryRoot = home->filePath(QStringLiteral("cache/Canvaro/Canvaro Studio/recovery"));
}

void TestRecoveryRun::start(QProcess &editor, const QStringList &arguments)
{
    QProcessEnvironment environment = x.environment(home->path());
    // The menus' mnemonics are the English ones.
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("LC_ALL"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    editor.setProcessEnvironment(environment);
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(editorPath, arguments);
    QVERIFY(editor.waitForStarted());
}

void TestRecoveryRun::setAutosaveSeconds(int seconds)
{
    QSettings(home->filePath(QStringLiteral("config/Canvaro/Canvaro Studio.conf")),
              QSettings::IniFormat)
        .setValue(QStringLiteral("AutosaveSeconds"), seconds);
}

void TestRecoveryRun::flip(const QString &windowId, const QProcess &editor)
{
    // The file is read once the window is up; keys sent before it shows would find no document.
    QVERIFY2(
        x.waitForShot(windowId,
                      [](const QImage &shot) { return showsPicture(shot, Qt::red, Qt::blue); }),
        "the picture was not shown");
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId});
    x.key(QStringLiteral("alt+i"));
    QVERIFY2(x.waitForOpenMenus(editor.processId(), 1), "the Image menu did not open");
    // The menu opens on its first entry, Mode; the next is Flip Vertical.
    x.key(QStringLiteral("Down"));
    x.key(QStringLiteral("Return"));
}

void TestRecoveryRun::killedEditorsChangesAreOfferedAtTheNextStart()
{
    setAutosaveSeconds(1);
    QProcess first;
    start(first, {picture});
    const QString firstWindow = x.waitForWindow(QStringLiteral("^Canvaro Studio$"));
    QVERIFY2(!firstWindow.isEmpty(), "the main window did not appear");
    flip(firstWindow, first);
    QTRY_VERIFY_WITH_TIMEOUT(
        copiesUnder(recoveryRoot).size() == 1 &&
            isFlipped(QImageReader(copiesUnder(recoveryRoot).first().imagePath).read()),
        15000);
    QCOMPARE(copiesUnder(recoveryRoot).first().documentPath, picture);

    // A second editor started meanwhile is not offered the first one's copy.
    {
        QProcess second;
        start(second, {});
        const QString secondWindow =
            x.waitForWindow(QStringLiteral("^Canvaro Studio$"), 30000, second.processId());
        QVERIFY2(!secondWindow.isEmpty(), "the second main window did not appear");
        // An offer comes at the start, before the window is first drawn; once it is drawn, the
        // offer had its chance.
        QVERIFY2(x.waitForShot(secondWindow, showsWindowWithoutPicture),
                 "the second main window was not drawn");
        QVERIFY(x.waitForWindow(QStringLiteral("^Recover Documents$"), 500).isEmpty());
        x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), secondWindow});
        x.key(QStringLiteral("ctrl+q"));
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(copiesUnder(recoveryRoot).size(), 1);
    }

    first.kill();
    QVERIFY(first.waitForFinished(15000));
    QCOMPARE(first.exitStatus(), QProcess::CrashExit);

    QProcess next;
    start(next, {});
    const QString offer = x.waitForWindow(QStringLiteral("^Recover Documents$"));
    QVERIFY2(!offer.isEmpty(), "the recovery was not offered");
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), offer});
    x.key(QStringLiteral("Return"));
    // The recovered document is modified and carries its file's path: Save writes the flipped
    // picture there without a dialog.
    const QString nextWindow = x.waitForWindow(QStringLiteral("^Canvaro Studio$"));
    QVERIFY(!nextWindow.isEmpty());
    // The copy is read in the background; Ctrl+S before it shows would find no document.
    QVERIFY2(
        x.waitForShot(nextWindow,
                      [](const QImage &shot) { return showsPicture(shot, Qt::blue, Qt::red); }),
        "the recovered picture was not shown");
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), nextWindow});
    x.key(QStringLiteral("ctrl+s"));
    QTRY_VERIFY_WITH_TIMEOUT(isFlipped(QImageReader(picture).read()), 15000);

    // A normal quit leaves no copy behind.
    x.key(QStringLiteral("ctrl+q"));
    QVERIFY2(next.waitForFinished(15000), "Ctrl+Q did not end the editor");
    QCOMPARE(next.exitCode(), 0);
    QCOMPARE(filesUnder(recoveryRoot), QStringList());
}

void TestRecoveryRun::logoutKeepsTheChangesAndEnds()
{
    // No copies on a timer: only the logout can have written one.
    setAutosaveSeconds(0);
    QProcess editor;
    start(editor, {picture});
    const QString window = x.waitForWindow(QStringLiteral("^Canvaro Studio$"));
    QVERIFY2(!window.isEmpty(), "the main window did not appear");
    flip(window, editor);
    QVERIFY2(x.waitForShot(
                 window, [](const QImage &shot) { return showsPicture(shot, Qt::blue, Qt::red); }),
             "the flip was not shown");
    // Nothing would show a copy on a timer but the copy itself: with the shortest interval, one
    // second, it would be there by now.
    QTest::qWait(1000);
    QVERIFY(copiesUnder(recoveryRoot).isEmpty());
    // The logout comes while the editor asks whether to save.
    x.key(QStringLiteral("ctrl+q"));
    QVERIFY2(!x.waitForWindow(QStringLiteral("^Unsaved Changes$")).isEmpty(),
             "the editor did not ask about the unsaved changes");

    editor.terminate();
    QVERIFY2(editor.waitForFinished(15000), "SIGTERM did not end the editor");
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);
    const QVector<RecoveryStore::Entry> copies = copiesUnder(recoveryRoot);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().documentPath, picture);
    QVERIFY(isFlipped(QImageReader(copies.first().imagePath).read()));
    // The file itself was not touched.
    QCOMPARE(QImageReader(picture).read(), redAboveBlue());
}

int main(int argc, char **argv)
{
    if (XvfbSession::isScreenshotChild(argc, argv))
        return XvfbSession::screenshotChild(argc, argv);
    QCoreApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestRecoveryRun test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_recoveryrun.moc"
