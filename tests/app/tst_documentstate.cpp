/*
 * Drives a real main window through its actions, tool buttons and synthetic input, and checks what
 * each document keeps for itself: undo history, modified mark, tool and unfinished work. Each test
 * or data row runs between init and cleanup, so it starts with a new window, a new folder and an
 * empty clipboard. Documents come from newDocument or from a file written to that folder, and
 * strokes are given in image coordinates. An untouched document has a history size of 1, so one
 * recorded step makes it 2.
 */
#include "AppTestSupport.h"
#include "CanvasMouse.h"
#include "DialogDriver.h"
#include "Fixtures.h"
#include "MainWindow.h"
#include "PaintBrushTool.h"
#include "PaintBucketTool.h"
#include "PaintWidget.h"
#include "PointerTool.h"
#include "TextTool.h"
#include "ToolManager.h"
#include "textDialog.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Counts on the sub window being the direct parent of the canvas, as it is once the document has
// been added. Before that the cast gives null.
QMdiSubWindow *windowOf(PaintWidget *canvas)
{
    return qobject_cast<QMdiSubWindow *>(canvas->parentWidget());
}

void sendKey(PaintWidget *canvas, QEvent::Type type, Qt::Key key)
{
    // The modifier depends on the event type and not on the key, so this helper suits only the
    // Control key itself: held from its press, gone with its release.
    QKeyEvent event(type, key, type == QEvent::KeyPress ? Qt::ControlModifier : Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

// The events of a quick pair of clicks, as the window system delivers them.
void doubleClick(PaintWidget *canvas, const QPoint &imagePoint)
{
    // Qt reports the second press of a quick pair as MouseButtonDblClick in place of another
    // MouseButtonPress. The last release names the left button as the cause but no button as still
    // down.
    canvasClick(canvas, imagePoint);
    canvasSend(canvas, QEvent::MouseButtonDblClick, imagePoint, Qt::LeftButton, Qt::LeftButton);
    canvasSend(canvas, QEvent::MouseButtonRelease, imagePoint, Qt::LeftButton, Qt::NoButton);
}

// A one-pixel GIF, written byte by byte: a format this machine reads but cannot write.
QByteArray tinyGif()
{
    static const unsigned char bytes[] = {
        'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0xff,
        0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    // The length is passed because the data holds zero bytes: without it the array would end at
    // the first of them.
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

} // namespace

// What a document remembers and what belongs to it, through the real main window: its history,
// its saved state, its tool and what the tool holds for it.
class TestDocumentState : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot with the slot of the same name ending in _data, and runs init, the test
    // and cleanup once for each row.
    void changesThatChangeNothingRecordNoStep_data();
    void changesThatChangeNothingRecordNoStep();
    void undoBackToTheSavedStateIsUnmodified();
    void undoAndRedoFollowTheActiveDocument();
    void redoAnswersTheDesktopKey();
    void saveWithoutWriterGoesToSaveAs();
    void everyDocumentGetsTheSelectedTool_data();
    void everyDocumentGetsTheSelectedTool();
    void secondClickOfAPairReachesTheTool();
    void floatingWorkStaysOnItsDocument_data();
    void floatingWorkStaysOnItsDocument();

private:
    PaintWidget *newDocument(QColor color = Qt::white);
    void click(const char *button) { window->findChild<QToolButton *>(button)->click(); }
    QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
    QMdiArea *mdi() const { return window->findChild<QMdiArea *>(QStringLiteral("mdiArea")); }

    // Lives as long as the test object, while dir and window are made anew for every test.
    QTemporaryDir settings;
    QTemporaryDir *dir = nullptr;
    MainWindow *window = nullptr;
};

void TestDocumentState::initTestCase()
{
    useTemporarySettings(settings, QStringLiteral("tst_documentstate"));
}

void TestDocumentState::init()
{
    dir = new QTemporaryDir;
    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The clipboard outlives the window, and the paste row leaves an image on it that the next
    // test must not find.
    QGuiApplication::clipboard()->clear();
}

void TestDocumentState::cleanup()
{
    // Several tests end with modified documents. Their marks are cleared while the window still
    // exists, since mdi() looks the area up in it.
    for (QMdiSubWindow *sub : mdi()->subWindowList())
        sub->setWindowModified(false);
    delete window;
    window = nullptr;
    delete dir;
}

PaintWidget *TestDocumentState::newDocument(QColor color)
{
    auto *canvas = new PaintWidget(QSize(60, 40));
    if (color != Qt::white) {
        canvas->setImage(filled(QSize(60, 40), color));
        canvas->init(); // as if opened so
    }
    window->addDocument(canvas);
    // Done after addDocument, so that this size is the last one set. It leaves room for the whole
    // 60 x 40 image.
    canvas->resize(200, 150);
    return canvas;
}

// Each case leaves a redo step first: a change that changes no pixel must keep it.
void TestDocumentState::changesThatChangeNothingRecordNoStep_data()
{
    // The strings are compared in the test's if chain, whose last branch takes whatever is left: a
    // new row needs a branch of its own or it runs as the crop.
    QTest::addColumn<QString>("change");
    QTest::newRow("pointer's plain click") << "pointer click";
    QTest::newRow("stamp's Ctrl+click choosing its source") << "stamp source";
    QTest::newRow("crop to the whole image") << "whole crop";
}

void TestDocumentState::changesThatChangeNothingRecordNoStep()
{
    QFETCH(QString, change);
    PaintWidget *canvas = newDocument();
    click("toolButtonPaintBrush");
    canvasStroke(canvas, {QPoint(5, 20), QPoint(30, 20), QPoint(50, 20)});
    action("actionUndo")->trigger();
    // The row means nothing without a step to redo, so this is checked before the change is tried.
    QVERIFY(canvas->canRedo());
    const QImage before = canvas->image();

    if (change == QLatin1String("pointer click")) {
        click("toolButtonPointer");
        canvasClick(canvas, QPoint(10, 10));
    } else if (change == QLatin1String("stamp source")) {
        click("toolButtonStamp");
        // The key events enclose the click, so the canvas sees Control go down before the source
        // is chosen and come up after it.
        sendKey(canvas, QEvent::KeyPress, Qt::Key_Control);
        canvasClick(canvas, QPoint(10, 10));
        sendKey(canvas, QEvent::KeyRelease, Qt::Key_Control);
    } else {
        click("toolButtonPointer");
        // Runs from the first pixel to the last of a 60 x 40 image, (0, 0) to (59, 39), so that
        // cropping to it takes nothing away.
        canvasStroke(canvas, {QPoint(0, 0), QPoint(30, 30), QPoint(59, 39)});
        // Shows that Crop was really offered. If it were missing, the image would stay as it was
        // and the row would pass without a crop.
        QCOMPARE(canvasContextMenu(canvas, QPoint(20, 20), QStringLiteral("Crop")),
                 QStringList{QStringLiteral("Crop")});
    }
    QCoreApplication::processEvents();
    QCOMPARE(canvas->image(), before);
    // The blank state and the undone stroke make 2. A new step that replaced the undone one could
    // give 2 as well, so the size alone proves little: the redo action checked next tells the two
    // cases apart.
    QCOMPARE(canvas->historySize(), 2);
    QVERIFY(action("actionRedo")->isEnabled());
    QVERIFY(!windowOf(canvas)->isWindowModified());
}

// Follows the modified mark through undo and redo, first around the state that was opened, then
// around the one that was saved.
void TestDocumentState::undoBackToTheSavedStateIsUnmodified()
{
    const QString path = dir->filePath(QStringLiteral("holiday.png"));
    QVERIFY(filled(QSize(60, 40), Qt::white).save(path));
    QVERIFY(window->openFile(path));
    PaintWidget *canvas = window->activeCanvas();
    canvas->resize(200, 150);
    QMdiSubWindow *sub = windowOf(canvas);
    click("toolButtonPaintBrush");
    canvasStroke(canvas, {QPoint(5, 20), QPoint(50, 20)});
    QVERIFY(sub->isWindowModified());
    action("actionUndo")->trigger();
    QVERIFY(!sub->isWindowModified());
    action("actionRedo")->trigger();
    QVERIFY(sub->isWindowModified());

    // Saved after the stroke: that state is the clean one now, whichever way it is reached.
    QVERIFY(window->save());
    QVERIFY(!sub->isWindowModified());
    // There are now three states: blank, first stroke (saved) and second stroke. One undo reaches
    // the saved state and is clean. The next reaches the blank one, which was clean when opened
    // but counts as modified since the save. The redo returns to the saved state for the closing
    // below.
    canvasStroke(canvas, {QPoint(5, 30), QPoint(50, 30)});
    action("actionUndo")->trigger();
    QVERIFY(!sub->isWindowModified());
    action("actionUndo")->trigger();
    QVERIFY(sub->isWindowModified());
    action("actionRedo")->trigger();
    DialogDriver driver; // closing the saved state asks nothing
    action("actionClose")->trigger();
    // The sub window may go only when the event loop runs, so this waits. The list of dialogs is
    // read after it, when the closing is over.
    QTRY_VERIFY(mdi()->subWindowList().isEmpty());
    QVERIFY(driver.seen.isEmpty());
}

void TestDocumentState::undoAndRedoFollowTheActiveDocument()
{
    PaintWidget *painted = newDocument();
    click("toolButtonPaintBrush");
    canvasStroke(painted, {QPoint(5, 20), QPoint(50, 20)});
    QVERIFY(action("actionUndo")->isEnabled());
    PaintWidget *fresh = newDocument();
    QCOMPARE(window->activeCanvas(), fresh);
    // Nothing was undone here: the action is disabled because the active document has changed to
    // one without steps.
    QVERIFY(!action("actionUndo")->isEnabled());
    mdi()->setActiveSubWindow(windowOf(painted));
    QVERIFY(action("actionUndo")->isEnabled());
    mdi()->setActiveSubWindow(windowOf(fresh));
    QVERIFY(!action("actionUndo")->isEnabled());
    action("actionClose")->trigger();
    // Closing the active document hands activation back to the painted one, and the undo action
    // must follow without a click.
    QTRY_COMPARE(window->activeCanvas(), painted);
    QVERIFY(action("actionUndo")->isEnabled());
    QVERIFY(!action("actionRedo")->isEnabled());
}

void TestDocumentState::redoAnswersTheDesktopKey()
{
    PaintWidget *canvas = newDocument();
    click("toolButtonPaintBrush");
    canvasStroke(canvas, {QPoint(5, 20), QPoint(50, 20)});
    const QImage stroked = canvas->image();
    // Shortcuts of a window answer only while it is active, so this comes before the first key.
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    // Makes sure that the undo had an effect. Otherwise the comparison after the redo key would
    // pass even if neither key did anything.
    QVERIFY(canvas->image() != stroked);
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(canvas->image(), stroked);
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(canvas->image(), stroked);
}

void TestDocumentState::saveWithoutWriterGoesToSaveAs()
{
    const QString path = dir->filePath(QStringLiteral("tiny.gif"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(tinyGif());
    file.close();
    QVERIFY(window->openFile(path));
    // Replaces the picture, so that the document differs from its file when Save is triggered.
    window->activeCanvas()->setImage(filled(QSize(1, 1), Qt::red));
    DialogDriver driver; // the Save As dialog is cancelled
    action("actionSave")->trigger();
    QCOMPARE(driver.seen, QStringList{QStringLiteral("QFileDialog: Save File")});
    // The file is closed, so size() asks the disk: the cancelled save must have left its length
    // alone.
    QCOMPARE(file.size(), qint64(tinyGif().size()));
}

void TestDocumentState::everyDocumentGetsTheSelectedTool_data()
{
    // The rows differ in when the document meets the tool: made or opened after the brush was
    // chosen, or already there but inactive at that moment.
    QTest::addColumn<QString>("how");
    QTest::newRow("created") << "created";
    QTest::newRow("opened") << "opened";
    QTest::newRow("activated") << "activated";
}

void TestDocumentState::everyDocumentGetsTheSelectedTool()
{
    QFETCH(QString, how);
    PaintWidget *first = newDocument();
    if (how == QLatin1String("activated"))
        newDocument(); // the tool is chosen while another document is active
    click("toolButtonPaintBrush");
    PaintWidget *canvas = nullptr;
    if (how == QLatin1String("created")) {
        canvas = newDocument();
    } else if (how == QLatin1String("opened")) {
        const QString path = dir->filePath(QStringLiteral("a.png"));
        QVERIFY(filled(QSize(60, 40), Qt::white).save(path));
        QVERIFY(window->openFile(path));
        canvas = window->activeCanvas();
        canvas->resize(200, 150);
    } else {
        mdi()->setActiveSubWindow(windowOf(first));
        canvas = first;
    }
    QCOMPARE(window->activeCanvas(), canvas);
    // Checks the tool pointer first, then that a stroke with it really records a step: 1 + 1 = 2.
    QCOMPARE(canvas->tool(), ToolManager::instance()->paintBrushTool());
    canvasStroke(canvas, {QPoint(5, 20), QPoint(50, 20)});
    QCOMPARE(canvas->historySize(), 2);
}

void TestDocumentState::secondClickOfAPairReachesTheTool()
{
    PaintWidget *canvas = newDocument();
    // Counts the presses that reach it.
    struct PressCounter : Tool
    {
        int presses = 0;
        void mousePress(ToolEnvironment &, const QPoint &, Qt::MouseButton) override { ++presses; }
    } counter;
    // The canvas is given the counter directly, past the tool buttons, so every press it passes on
    // is counted.
    canvas->setTool(&counter);
    doubleClick(canvas, QPoint(10, 10));
    // One press comes from the plain click and one from the double-click event.
    QCOMPARE(counter.presses, 2);
    // The counter is a local variable, while the canvas lives until cleanup, so the canvas must
    // let go of it before the function returns.
    canvas->setTool(nullptr);
}

// Floating work made on one document, then another document activated and clicked: the work
// lands on its own document, never on the other.
void TestDocumentState::floatingWorkStaysOnItsDocument_data()
{
    QTest::addColumn<QString>("work");
    QTest::newRow("placed text") << "text";
    QTest::newRow("floating paste") << "paste";
    QTest::newRow("selection") << "selection";
}

void TestDocumentState::floatingWorkStaysOnItsDocument()
{
    QFETCH(QString, work);
    PaintWidget *other = newDocument(Qt::yellow);
    click("toolButtonPointer"); // the other document has had the tool too
    // Made last, so it is the active document and the work below starts on it.
    PaintWidget *maker = newDocument();
    const QImage otherBefore = other->image();
    const QImage makerBefore = maker->image();

    if (work == QLatin1String("text")) {
        // Must be set up before the action is triggered, because the dialog is answered while that
        // call is still running.
        answerNextDialog<textDialog>([](textDialog *dialog) {
            dialog->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Hi"));
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        action("actionText")->trigger();
        // The text is still floating here. Were it already drawn into the image, the switch of
        // documents would test nothing.
        QVERIFY(ToolManager::instance()->textTool()->isPlaced());
    } else if (work == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setImage(filled(QSize(8, 8), Qt::blue));
        action("actionPaste")->trigger();
    } else {
        click("toolButtonPointer");
        canvasStroke(maker, {QPoint(2, 2), QPoint(20, 20)});
    }

    mdi()->setActiveSubWindow(windowOf(other));
    QCOMPARE(window->activeCanvas(), other);
    if (work == QLatin1String("selection")) {
        // The other document has no selection of its own to crop to.
        QCOMPARE(canvasContextMenu(other, QPoint(30, 30)).contains(QStringLiteral("Crop")), false);
    } else {
        // This click on the other document is where work held by a shared tool could land on the
        // wrong image.
        canvasClick(other, QPoint(30, 30));
        // The work was placed on its own document as a step of its own.
        QVERIFY(maker->image() != makerBefore);
        QCOMPARE(maker->historySize(), 2);
        // Undoing the single step must bring back the exact image from before, so the placing and
        // nothing else was recorded.
        maker->undo();
        QCOMPARE(maker->image(), makerBefore);
    }
    QCOMPARE(other->image(), otherBefore);
    // A step that left the pixels alone would escape the image comparison, but not this one.
    QCOMPARE(other->historySize(), 1);
    QVERIFY(!ToolManager::instance()->textTool()->isPlaced());
}

QTEST_MAIN(TestDocumentState)
#include "tst_documentstate.moc"
