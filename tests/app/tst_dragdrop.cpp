// Files dropped on the main window from a file manager open as documents, one per file.

#include "AppTestSupport.h"
#include "EventLoopWaits.h"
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

struct DragResult
{
    bool enterAccepted = false;
    bool dropAccepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// One drag from another program over `target`, ending in a drop.
DragResult dragAndDrop(QWidget *target, const QList<QUrl> &urls,
                       Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint pos = target->rect().center();
    DragResult result;
    QDragEnterEvent enter(pos, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    result.enterAccepted = enter.isAccepted();
    QDropEvent drop(pos, offered, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    result.dropAccepted = drop.isAccepted();
    result.action = drop.dropAction();
    return result;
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

private:
    QStringList documentTitles() const;

    QTemporaryDir settingsFolder;
    QTemporaryDir files;
    MainWindow *window = nullptr;
    QMdiArea *area = nullptr;
    QString red;
    QString blue;
};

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

QStringList TestDragDrop::documentTitles() const
{
    QStringList titles;
    for (QMdiSubWindow *sub : area->subWindowList())
        titles << sub->windowTitle();
    return titles;
}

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
    expected << QFileInfo(red).fileName() + QStringLiteral(" [*]")
             << QFileInfo(blue).fileName() + QStringLiteral(" [*]");
    QTRY_COMPARE(documentTitles(), expected);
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
    closeNextMessageBox(&seen);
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

QTEST_MAIN(TestDragDrop)
#include "tst_dragdrop.moc"
