// Files dropped on the main window from a file manager open as documents, one per file.

#include "AppTestSupport.h"
#include "DialogDriver.h"
#include "EventLoopWaits.h"
#include "FileDropOpener.h"
#include "FreezeWatch.h"
#include "JobRunner.h"
#include "MainWindow.h"
#include "PaintWidget.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QUrl>

namespace {

// What the target answered to the two events of one drag. The defaults describe a refusal, so a
// field that was not filled in cannot pass for an accepted drop.
struct DragResult
{
    bool enterAccepted = false;
    bool dropAccepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// One drag of `data` from another program over `target`, moving a little and ending in a drop.
DragResult dragAndDrop(QWidget *target, const QMimeData &data,
                       Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
{
    const QPoint pos = target->rect().center();
    DragResult result;
    QDragEnterEvent enter(pos, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    result.enterAccepted = enter.isAccepted();
    for (int step = 1; step <= 3; ++step) {
        QDragMoveEvent move(pos + QPoint(step, 0), offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    QDropEvent drop(pos, offered, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    result.dropAccepted = drop.isAccepted();
    result.action = drop.dropAction();
    return result;
}

DragResult dragAndDrop(QWidget *target, const QList<QUrl> &urls,
                       Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
{
    QMimeData data;
    data.setUrls(urls);
    return dragAndDrop(target, data, offered);
}

} // namespace

class TestDragDrop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void droppedFilesOpenOnePerFile_data();
    void droppedFilesOpenOnePerFile();
    void unreadableFileIsRefusedAsByOpen();
    void dragsWithoutLocalFilesAreRefused();
    void longDropIsCappedWhileTheWindowTurns_data();
    void longDropIsCappedWhileTheWindowTurns();

private:
    QStringList documentTitles() const;

    QTemporaryDir settingsFolder;
    QTemporaryDir files;
    MainWindow *window = nullptr;
    QMdiArea *area = nullptr;
    QString red;
    QString blue;
};

// Runs once. The tests only read these two pictures, so all rows can share them. The space in the
// second name puts a path that needs care in URLs through the drop.
void TestDragDrop::initTestCase()
{
    useTemporarySettings(settingsFolder, QStringLiteral("tst_dragdrop"));
    red = files.filePath(QStringLiteral("red.png"));
    blue = files.filePath(QStringLiteral("blue picture.png"));
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(red));
    image.fill(Qt::blue);
    QVERIFY(image.save(blue));
}

// Each data row gets a new window, so no document from an earlier row can count in the titles.
// `area` belongs to that window and is valid only until cleanup() deletes it.
void TestDragDrop::init()
{
    window = new MainWindow;
    window->resize(800, 645);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    area = window->findChild<QMdiArea *>(QStringLiteral("mdiArea"));
    QVERIFY(area);
}

void TestDragDrop::cleanup()
{
    delete window;
    window = nullptr;
}

// subWindowList() lists windows in creation order by default, so the titles also show the order in
// which the files were opened, whichever document is active.
QStringList TestDragDrop::documentTitles() const
{
    QStringList titles;
    for (QMdiSubWindow *sub : area->subWindowList())
        titles << sub->windowTitle();
    return titles;
}

// The rows name their target instead of pointing at it: QtTest calls this function before init(),
// when there is no window yet.
void TestDragDrop::droppedFilesOpenOnePerFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("on the empty document area") << QStringLiteral("area");
    QTest::newRow("on an open document's canvas") << QStringLiteral("canvas");
    QTest::newRow("on the tool palette") << QStringLiteral("palette");
}

void TestDragDrop::droppedFilesOpenOnePerFile()
{
    QFETCH(QString, target);
    QWidget *widget = area->viewport();
    QStringList expected;
    if (target == QLatin1String("canvas")) {
        // The dropped file that is open already comes forward; it is not opened twice.
        QVERIFY(window->openFile(red));
        widget = window->activeCanvas()->viewport();
    } else if (target == QLatin1String("palette")) {
        widget = window->findChild<QWidget *>(QStringLiteral("toolButtonLine"));
    }
    QVERIFY(widget);

    const DragResult result =
        dragAndDrop(widget, {QUrl::fromLocalFile(red), QUrl::fromLocalFile(blue)});
    QVERIFY(result.enterAccepted);
    QVERIFY(result.dropAccepted);
    // The files are only read: the file manager must never take the drop for a move.
    QCOMPARE(result.action, Qt::CopyAction);
    // windowTitle() returns the raw title, in which Qt's "[*]" placeholder for the modified mark
    // is still present.
    expected << QFileInfo(red).fileName() + QStringLiteral(" [*]")
             << QFileInfo(blue).fileName() + QStringLiteral(" [*]");
    // Retried through the event loop, so the files may also open after the drop event has
    // returned.
    QTRY_COMPARE(documentTitles(), expected);
    // The blue file was dropped last, so its document must be the active one.
    QCOMPARE(window->activeCanvas()->image().pixelColor(0, 0), QColor(Qt::blue));
}

void TestDragDrop::unreadableFileIsRefusedAsByOpen()
{
    const QString broken = files.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("no picture here");
    file.close();

    MessageBoxSeen seen;
    // Set up before the drop, because a modal box would otherwise wait for a user and block the
    // test.
    closeNextMessageBox(&seen);
    // The broken file comes first, so the red one opens only if the failure does not end the whole
    // drop.
    dragAndDrop(area->viewport(), {QUrl::fromLocalFile(broken), QUrl::fromLocalFile(red)});
    QTRY_COMPARE(documentTitles(), QStringList{QFileInfo(red).fileName() + QStringLiteral(" [*]")});
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("Error"));
    QVERIFY2(seen.text.contains(QDir::toNativeSeparators(broken)), qPrintable(seen.text));
}

void TestDragDrop::dragsWithoutLocalFilesAreRefused()
{
    const DragResult web =
        dragAndDrop(area->viewport(), {QUrl(QStringLiteral("https://example.org/a.png"))});
    QVERIFY(!web.enterAccepted);
    QVERIFY(!web.dropAccepted);
    // A program that offers only to move its files gets no drop either.
    const DragResult moveOnly =
        dragAndDrop(area->viewport(), {QUrl::fromLocalFile(red)}, Qt::MoveAction);
    QVERIFY(!moveOnly.dropAccepted);
    // A drop that is taken opens its files from a queued call, and reads them in a job: had
    // either drop been taken, both would have had their turn by now.
    QVERIFY(EventLoopWaits::postedEventsHandled());
    QTRY_VERIFY_WITH_TIMEOUT(window->jobs()->isIdle(), EventLoopWaits::deadlineMs);
    QVERIFY(documentTitles().isEmpty());
}

void TestDragDrop::longDropIsCappedWhileTheWindowTurns_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("as many as open") << FileDropOpener::maximumFiles;
    QTest::newRow("one too many") << FileDropOpener::maximumFiles + 1;
    // The freeze it mends: every name was sorted out, and every file opened, on the GUI thread.
    QTest::newRow("two hundred thousand") << 200000;
}

// Files that are not there, so that the drop is all there is to wait for (a file that opens
// writes the recent files, which is no part of the drop): the first thousand are tried, one message
// tells of the rest and one of the missing, and the window never stops turning.
void TestDragDrop::longDropIsCappedWhileTheWindowTurns()
{
    QFETCH(int, count);
    QList<QUrl> urls;
    urls.reserve(count);
    for (int i = 0; i < count; ++i)
        urls << QUrl::fromLocalFile(files.filePath(QStringLiteral("missing-%1.png").arg(i)));
    QMimeData data;
    data.setUrls(urls);
    auto *opener = window->findChild<FileDropOpener *>();
    QVERIFY(opener);
    QSignalSpy handedOn(opener, &FileDropOpener::filesDropped);
    DialogDriver driver;
    const bool capped = count > FileDropOpener::maximumFiles;

    FreezeWatch watch;
    const DragResult result = dragAndDrop(area->viewport(), data);
    QVERIFY(result.dropAccepted);
    QTRY_COMPARE_WITH_TIMEOUT(driver.seen.size(), capped ? 2 : 1, 60000);
    QVERIFY2(watch.longest() < 200, qPrintable(QStringLiteral("%1 ms").arg(watch.longest())));

    QCOMPARE(handedOn.size(), 1);
    const QStringList paths = handedOn.first().first().toStringList();
    QCOMPARE(paths.size(), FileDropOpener::maximumFiles);
    QCOMPARE(paths.first(), urls.first().toLocalFile());
    QCOMPARE(paths.last(), urls.at(FileDropOpener::maximumFiles - 1).toLocalFile());
    if (capped) {
        QCOMPARE(driver.seen.first(), QStringLiteral("QMessageBox: Too Many Files"));
        QCOMPARE(driver.texts.first(),
                 QStringLiteral("%1 files were dropped; only the first 1000 of them are opened.")
                     .arg(count));
    }
    QCOMPARE(driver.seen.last(), QStringLiteral("QMessageBox: Error"));
    QVERIFY2(driver.texts.last().startsWith(QLatin1String("1000 of the 1000 files")),
             qPrintable(driver.texts.last()));
    QVERIFY(documentTitles().isEmpty());
}

QTEST_MAIN(TestDragDrop)
#include "tst_dragdrop.moc"
