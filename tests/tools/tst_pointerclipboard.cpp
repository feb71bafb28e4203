// Copy and paste through a real X clipboard shared with another program. The test starts its own
// X server (Xvfb) and runs this same executable on it as a child that holds the editor; xclip
// stands in for the other program on both sides of the exchange.

#include "MainWindow.h"
#include "PaintWidget.h"
#include "PointerTool.h"
#include "ToolManager.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "CanvasMouse.h"

#include <cstdio>

namespace {

// main compares argv[1] with this flag to become the editor child, and
// copyAndPasteBetweenProcesses passes it when it starts the executable again.
const char childFlag[] = "--clipboard-child";
// Both processes rely on this size: the child makes its canvas with it, and the parent builds the
// expected pictures from it.
const QSize documentSize(60, 40);

// At 60 x 40 neither product wraps (59 * 4 = 236, 39 * 6 = 234), so no two pixels share a colour
// and a shifted or mirrored copy cannot compare equal.
QImage patterned(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4 % 256, y * 6 % 256, 200));
    return image;
}

// Smaller than the document, so the white around it is tested too. The single red corner pixel
// gives away a picture that was flipped or moved.
QImage pastedPicture()
{
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(QColor(10, 120, 240));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    return image;
}

// Both events are sent synchronously: whatever the press or release sets off, including a menu
// that runs its own event loop, is finished when this returns.
void click(PaintWidget *canvas, const QPoint &imagePoint, Qt::MouseButton button)
{
    const QPoint pos = canvasViewPos(canvas, imagePoint);
    const QPoint global = canvas->viewport()->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(canvas->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(canvas->viewport(), &release);
}

// The editor side, on the X server: right-click, note the menu, Paste what xclip offers, drop it,
// then Copy a known picture and keep the clipboard until the test closes our standard input.
int runChild(int argc, char **argv, const QString &outDir)
{
    QApplication app(argc, argv);
    MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    auto *canvas = new PaintWidget(documentSize);
    window.addDocument(canvas);
    window.findChild<QToolButton *>(QStringLiteral("toolButtonPointer"))->click();
    if (window.activeCanvas() != canvas)
        return 3;

    QStringList entries;
    QTimer::singleShot(100, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            entries << action->text();
        for (QAction *action : menu->actions())
            if (action->text() == QLatin1String("Paste"))
                action->trigger();
        menu->close();
    });
    click(canvas, QPoint(30, 30), Qt::RightButton);
    QFile menuFile(outDir + QStringLiteral("/menu.txt"));
    if (!menuFile.open(QIODevice::WriteOnly))
        return 4;
    menuFile.write(entries.join(QLatin1Char('\n')).toUtf8());
    menuFile.close();

    // Another program's image is decoded by a worker; it floats once it is there.
    QDeadlineTimer pasting(30000);
    while (!canvas->holdsToolWork() && !pasting.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    click(canvas, QPoint(documentSize.width() - 1, documentSize.height() - 1), Qt::LeftButton);
    canvas->image().save(outDir + QStringLiteral("/pasted.png"));

    canvas->setImage(patterned(documentSize));
    PointerTool::copyImage(canvas->toolEnvironment());
    std::printf("copied\n");
    std::fflush(stdout);

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[64];
        if (std::fread(buffer, 1, sizeof buffer, stdin) == 0)
            app.quit();
    });
    const int result = app.exec();
    canvas->parentWidget()->setWindowModified(false);
    return result;
}

} // namespace

class TestPointerClipboard : public QObject
{
    Q_OBJECT

private:
    // Needs display, so it is of use only after initTestCase. The platform is set too, because an
    // inherited QT_QPA_PLATFORM could keep the child off the X server.
    QProcessEnvironment onDisplay() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    // Gives an empty array on a timeout or a non-zero exit code, which lets the caller poll until
    // the selection is there. The target TARGETS asks for the list of offered formats instead of
    // the content.
    QByteArray xclipOut(const QString &target)
    {
        QProcess xclip;
        xclip.setProcessEnvironment(onDisplay());
        xclip.start(QStringLiteral("xclip"),
                    {QStringLiteral("-o"), QStringLiteral("-selection"),
                     QStringLiteral("clipboard"), QStringLiteral("-t"), target});
        if (!xclip.waitForFinished(10000) || xclip.exitCode() != 0)
            return QByteArray();
        return xclip.readAllStandardOutput();
    }

    // Asks politely first and kills after 5 seconds. A process that has ended, or was not started,
    // is left alone.
    static void stop(QProcess &process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    QProcess xvfb;
    QString display;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void copyAndPasteBetweenProcesses();
};

void TestPointerClipboard::initTestCase()
{
    // A skip in initTestCase skips the test functions as well, so none of them runs without a
    // display.
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        QSKIP("needs Xvfb and xclip (scripts/setup.sh installs them)");
    // -displayfd lets the server pick a free display and tell us its number.
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("800x600x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QVERIFY(xvfb.waitForStarted(10000));
    // The state is part of the condition so that a server that dies at once ends the wait early;
    // the line read next is then empty and the check after it reports it.
    QTRY_VERIFY_WITH_TIMEOUT(xvfb.canReadLine() || xvfb.state() == QProcess::NotRunning, 20000);
    const QByteArray number = xvfb.readLine().trimmed();
    QVERIFY2(!number.isEmpty(), "Xvfb did not start");
    // The number 5 on its own line becomes ":5", the form DISPLAY expects.
    display = QStringLiteral(":") + QString::fromLatin1(number);
}

void TestPointerClipboard::cleanupTestCase()
{
    stop(xvfb);
}

void TestPointerClipboard::copyAndPasteBetweenProcesses()
{
    // The directory is the second channel between the processes: source.png goes to xclip,
    // menu.txt and pasted.png come back from the child.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("source.png"));
    QVERIFY(pastedPicture().save(source));

    // The other program offers a PNG on the clipboard and keeps serving it.
    QProcess offer;
    offer.setProcessEnvironment(onDisplay());
    offer.start(QStringLiteral("xclip"),
                {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                 QStringLiteral("clipboard"), QStringLiteral("-t"), QStringLiteral("image/png"),
                 QStringLiteral("-i"), source});
    QVERIFY(offer.waitForStarted(10000));
    // A loaded machine can take a while to start the other program and hand it the selection.
    QTRY_VERIFY_WITH_TIMEOUT(xclipOut(QStringLiteral("TARGETS")).contains("image/png"), 30000);

    QProcess editor;
    editor.setProcessEnvironment(onDisplay());
    // Warnings of the child go straight to the error output of the test, which leaves its standard
    // output to the line "copied".
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(childFlag), dir.path()});
    QVERIFY(editor.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(editor.canReadLine() || editor.state() == QProcess::NotRunning, 60000);
    const QByteArray said = editor.readLine().trimmed();
    // If the child gave up early, the line is empty and the test stops here, before it looks for
    // files that may not exist.
    QCOMPARE(said, QByteArray("copied"));

    // Paste was offered and the dropped picture is the one the other program put there.
    QFile menu(dir.filePath(QStringLiteral("menu.txt")));
    QVERIFY(menu.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(menu.readAll()), QStringLiteral("Copy\nPaste"));
    const QImage pasted(dir.filePath(QStringLiteral("pasted.png")));
    QCOMPARE(pasted.size(), documentSize);
    QImage expected(documentSize, QImage::Format_ARGB32);
    expected.fill(Qt::white);
    QPainter(&expected).drawImage(0, 0, pastedPicture());
    // QImage compares formats as well as pixels, and a PNG may load in another format, so both
    // sides are brought to ARGB32.
    QCOMPARE(pasted.convertToFormat(QImage::Format_ARGB32), expected);

    // What Copy put on the clipboard, as the other program reads it.
    const QImage copied = QImage::fromData(xclipOut(QStringLiteral("image/png")));
    QCOMPARE(copied.convertToFormat(QImage::Format_ARGB32), patterned(documentSize));

    // Closing the pipe is the signal for the child to quit, so it must come after the clipboard
    // has been read.
    editor.closeWriteChannel();
    QVERIFY(editor.waitForFinished(20000));
    QCOMPARE(editor.exitCode(), 0);
    // xclip may have ended by itself when the editor took over the selection; stop copes with both
    // cases.
    stop(offer);
}

int main(int argc, char **argv)
{
    // Decided before any QApplication exists, because runChild creates its own and a process may
    // hold just one.
    if (argc > 2 && qstrcmp(argv[1], childFlag) == 0)
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    TestPointerClipboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pointerclipboard.moc"
