/*
 * Drives a real main window through its named actions, key presses and close events, then checks
 * what the user would see: titles, enabled states, saved files and the dialogs that came up. Qt
 * Test calls init() and cleanup() around each test and each data row, so tests share neither
 * documents nor files. Dialogs are answered by a DialogDriver, whose replies must be queued before
 * the action is triggered and are used up in order; a dialog with no reply queued is cancelled.
 * The driver also records what it met, as "class: title" in seen and message texts in texts, which
 * the tests compare afterwards.
 */
#include "AppTestSupport.h"
#include "DialogDriver.h"
#include "Fixtures.h"
#include "MainWindow.h"
#include "NewDialog.h"
#include "PaintWidget.h"
#include "PlainText.h"
#include "ToolManager.h"

#include "BlurTool.h"
#include "ColourPickerTool.h"
#include "LineTool.h"
#include "MagicWandTool.h"
#include "PaintBrushAdvTool.h"
#include "PaintBrushTool.h"
#include "PaintBucketTool.h"
#include "PointerTool.h"
#include "SprayCanTool.h"
#include "StampTool.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QHelpEvent>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

namespace {

// Fills in the file dialog: optionally picks a filter, types the name and accepts.
DialogDriver::Handler chooseFile(const QString &name, const QString &filter = QString(),
                                 QString *preselected = nullptr)
{
    // The handler runs later, when an action opens the dialog, so the name and the filter are
    // captured by value. Of the preselected string only the pointer is copied: the caller's string
    // must live until the dialog has been answered.
    return [=](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        QVERIFY(dialog);
        // Read before anything is filled in, so that it holds the filter the application chose and
        // not the one this handler picks.
        if (preselected)
            *preselected = dialog->selectedNameFilter();
        chooseInFileDialog(dialog, name, filter);
    };
}

} // namespace

// Widgets and actions are looked up by object name, so renaming one in the form breaks the tests
// here even when the window behaves as before.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void formHasEveryActionWithPlaceholdersDisabled();
    void shortcuts_data();
    void shortcuts();
    void enabledCommandsWithoutDocumentReportNoError();
    void toolpaletteShortcutTogglesDock();
    void filterbarTogglesSecondToolbarOnly();
    void windowKeepsMinimumHeight();

    void unreadableFileIsRefusedWithMessage();
    void saveWritesOpenedPathInItsFormat_data();
    void saveWritesOpenedPathInItsFormat();
    void fileNamedUntitledGoesThroughSaveAs();
    void saveAsAppliesSuffixRules_data();
    void saveAsAppliesSuffixRules();
    void saveAsPreselectsFilterFromName();
    void saveAsStartsWithTheDocumentsName();
    void titlesShowNamesAndTabsThePath();
    void emptyAreaShowsWhatToDo();
    void dialogsOpenCentredOnTheWindow();
    void saveAsWithoutWriterShowsErrorAndKeepsTitle();
    void closeAllAsksBeforeClosingAny();
    void saveThenCancelledSaveAsKeepsDocument();
    void quitStopsWhenUserCancels();

    void imageSizeScalesToEnteredSize();
    void undoRedoActionsFollowDocument();
    void paletteButtonsSelectTool();

private:
    QString writeImage(const QString &name, const char *format, QColor color = Qt::blue);

    // Window and folder are valid from init() to cleanup() and are new for each test.
    MainWindow *window = nullptr;
    QTemporaryDir *dir = nullptr;
    QMdiArea *mdi() const { return window->findChild<QMdiArea *>(QStringLiteral("mdiArea")); }
    // Searches the whole tree below the window and gives null for an unknown name. Callers use the
    // result unchecked, so the name has to match an action's object name exactly.
    QAction *action(const char *name) const
    {
        return window->findChild<QAction *>(QString::fromLatin1(name));
    }
};

void TestMainWindow::init()
{
    dir = new QTemporaryDir;
    window = new MainWindow;
    window->show();
    // Tests look at visibility, geometry and keyboard input, which mean little until the window is
    // really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// Runs after a failed check too, when a test may have left changed documents open. The test's own
// DialogDriver is gone by then, so a question about unsaved changes would find nobody to answer
// it.
void TestMainWindow::cleanup()
{
    // Nothing may ask on teardown.
    for (QMdiSubWindow *sub : mdi()->subWindowList())
        sub->setWindowModified(false);
    // The window goes before the folder, since its documents may come from files in there.
    delete window;
    window = nullptr;
    delete dir;
}

// The format is passed apart from the name, so a file called a.bmp can be given PNG contents. A
// failed write only warns here: QVERIFY leaves through a plain return, which a function with a
// result can't use. The test then fails when it opens the file.
QString TestMainWindow::writeImage(const QString &name, const char *format, QColor color)
{
    const QString path = dir->filePath(name);
    if (!filled(QSize(40, 30), color).save(path, format))
        qWarning("could not write %s", qPrintable(path));
    return path;
}

void TestMainWindow::formHasEveryActionWithPlaceholdersDisabled()
{
    // Direct children only: actions that belong to a toolbar, a dock or another child widget are
    // not counted.
    const QList<QAction *> actions = window->findChildren<QAction *>(
        QRegularExpression(QStringLiteral("^action")), Qt::FindDirectChildrenOnly);
    // An exact count, so an action added to or removed from the window by accident is noticed.
    // Whoever does so on purpose has to change the number.
    QCOMPARE(actions.size(), 135);
    for (const char *name : {"actionCut", "actionCrop", "actionImage_properties", "actionRevert",
                             "actionShow_selection", "actionRGB_Mode", "actionBrightplus"})
        QVERIFY2(!action(name)->isEnabled(), name);
    for (const char *name : {"actionNew", "actionOpen", "actionPrint", "actionAcquire_image",
                             "actionAuto_zoom", "actionFull_screen"})
        QVERIFY2(action(name)->isEnabled(), name);
    // Commands that act on a document wait for one.
    const char *const documentCommands[] = {"actionSave", "actionCopy", "actionSwirl",
                                            "actionGrayScale", "actionImage_Size"};
    for (const char *name : documentCommands)
        QVERIFY2(!action(name)->isEnabled(), name);
    // The same list is checked before and after a document is added, which shows that the document
    // itself is what enables these commands.
    window->addDocument(new PaintWidget(QSize(20, 10)));
    for (const char *name : documentCommands)
        QVERIFY2(action(name)->isEnabled(), name);
    // The document was never changed, so closing it asks nothing and no DialogDriver is needed.
    // Undo and Redo must be disabled again with no document left.
    window->closeAllDocuments();
    QVERIFY(!action("actionUndo")->isEnabled());
    QVERIFY(!action("actionRedo")->isEnabled());
    QCOMPARE(action("actionBlur")->text(), QStringLiteral("blur"));
    QCOMPARE(action("actionScan")->toolTip(), QStringLiteral("Scan"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Canvaro Studio"));
    QCOMPARE(mdi()->viewMode(), QMdiArea::TabbedView);
}

void TestMainWindow::shortcuts_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("keys");
    const QList<QPair<const char *, const char *>> table = {{"actionNew", "Ctrl+N"},
                                                            {"actionOpen", "Ctrl+O"},
                                                            {"actionSave", "Ctrl+S"},
                                                            {"actionSave_As", "Ctrl+Shift+S"},
                                                            {"actionPrint", "Ctrl+P"},
                                                            {"actionClose", "Ctrl+W"},
                                                            {"actionQuit", "Ctrl+Q"},
                                                            {"actionCut", "Ctrl+X"},
                                                            {"actionCopy", "Ctrl+C"},
                                                            {"actionPaste", "Ctrl+V"},
                                                            {"actionUndo", "Ctrl+Z"},
                                                            {"actionRedo", "Ctrl+Y"},
                                                            {"actionImage_properties", "Ctrl+J"},
                                                            {"actionImage_Size", "Ctrl+H"},
                                                            {"actionCrop", "Ctrl+Shift+H"},
                                                            {"actionToolpalette", "Ctrl+L"}};
    // The action's name is also the row's name, so a failure tells at once which shortcut is
    // wrong.
    for (const auto &[name, keys] : table)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(keys);
}

void TestMainWindow::shortcuts()
{
    QFETCH(QString, actionName);
    QFETCH(QString, keys);
    // The table is read as portable text, where "Ctrl+S" means the same in any language; native
    // text would depend on the translation of the key names.
    QCOMPARE(action(actionName.toLatin1())->shortcut(),
             QKeySequence(keys, QKeySequence::PortableText));
}

void TestMainWindow::enabledCommandsWithoutDocumentReportNoError()
{
    DialogDriver driver; // rejects whatever dialog a command opens
    // Quitting ends the test, scanning needs its helper program, full screen is undone below.
    const QStringList skipped = {QStringLiteral("actionQuit"), QStringLiteral("actionScan"),
                                 QStringLiteral("actionAcquire_image"),
                                 QStringLiteral("actionSelect_device")};
    // Goes through the actions at any depth, not just the window's own. Disabled ones would do
    // nothing, those without a name are not commands of the form, and one with a menu merely opens
    // a submenu.
    for (QAction *each : window->findChildren<QAction *>()) {
        if (!each->isEnabled() || each->objectName().isEmpty() ||
            skipped.contains(each->objectName()) || each->menu())
            continue;
        each->trigger();
        // Lets work that a command has queued run now, while the driver is still there to cancel a
        // dialog it may open.
        QCoreApplication::processEvents();
    }
    if (window->isFullScreen())
        action("actionFull_screen")->trigger();
    // Entries in seen read like "QMessageBox: Error", so the ending catches an error title
    // whatever the class of the dialog.
    for (const QString &dialog : driver.seen)
        QVERIFY2(!dialog.endsWith(QStringLiteral(": Error")), qPrintable(dialog));
    // The dialogs of New and Open were cancelled, so no command may have left a document behind.
    QVERIFY(mdi()->subWindowList().isEmpty());
}

void TestMainWindow::toolpaletteShortcutTogglesDock()
{
    // Qt hands shortcuts to the active window only. Without this wait the key press below could be
    // lost, and the test would fail by chance.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *dock = window->findChild<QDockWidget *>(QStringLiteral("dockWidget_palette"));
    QVERIFY(dock->isVisible());
    auto *settings = window->findChild<QDockWidget *>(QStringLiteral("dockWidgetSettings"));
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(!dock->isVisible());
    // No empty column of settings is left behind.
    QVERIFY(!settings->isVisible());
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(dock->isVisible());
    QVERIFY(settings->isVisible());
    // Hides the dock without going through the action. The next Ctrl+L must show it again, so the
    // action has to follow the dock's real state: had it still counted the dock as shown, the key
    // would hide it once more.
    dock->close(); // as its own close button does
    QVERIFY(!dock->isVisible());
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(dock->isVisible());
}

void TestMainWindow::filterbarTogglesSecondToolbarOnly()
{
    auto *filterbar = window->findChild<QToolBar *>(QStringLiteral("toolBar"));
    auto *mainBar = window->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    action("actionFilterbar")->trigger();
    QVERIFY(!filterbar->isVisible());
    QVERIFY(mainBar->isVisible());
    action("actionFilterbar")->trigger();
    QVERIFY(filterbar->isVisible());
    // The filter bar must come back on a row of its own, not at the end of the main toolbar's row.
    QCOMPARE(window->toolBarBreak(filterbar), true);
}

void TestMainWindow::windowKeepsMinimumHeight()
{
    // Asks for a height of 200, far below the minimum; the window must stop at 645.
    window->resize(900, 200);
    QCOMPARE(window->height(), 645);
}

void TestMainWindow::unreadableFileIsRefusedWithMessage()
{
    const QString path = dir->filePath(QStringLiteral("notes.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closing flushes the text to disk, so that openFile() meets the wrong contents and not an
    // empty file.
    file.close();

    DialogDriver driver;
    driver.answer(QMessageBox::Ok);
    QVERIFY(!window->openFile(path));
    QCOMPARE(driver.seen, QStringList{QStringLiteral("QMessageBox: Error")});
    // The message names the file in the platform's own notation, with backslashes on Windows, so
    // the expected path is converted in the same way.
    QVERIFY(driver.texts.first().contains(QDir::toNativeSeparators(path)));
    QVERIFY(driver.texts.first().contains(QStringLiteral("could not be opened")));
    QVERIFY(mdi()->subWindowList().isEmpty());
}

void TestMainWindow::saveWritesOpenedPathInItsFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("bmp") << "a.bmp" << QByteArray("bmp");
    // The upper-case long suffix checks that the format is found whatever the case, and that
    // "JPEG" counts as well as "jpg".
    QTest::newRow("jpeg") << "a.JPEG" << QByteArray("jpeg");
    QTest::newRow("ppm") << "a.ppm" << QByteArray("ppm");
    QTest::newRow("png") << "a.png" << QByteArray("png");
}

void TestMainWindow::saveWritesOpenedPathInItsFormat()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    const QString path = writeImage(name, "png"); // the wrong format, to see it rewritten
    QVERIFY(window->openFile(path));
    QMdiSubWindow *sub = mdi()->currentSubWindow();
    QCOMPARE(sub->windowTitle(), QFileInfo(path).fileName() + QStringLiteral(" [*]"));
    // The file on disk is blue, from writeImage(). Painting the document red marks it as modified
    // and lets the check at the end tell new pixels from old ones.
    window->activeCanvas()->setImage(filled(QSize(40, 30), Qt::red));
    QVERIFY(sub->isWindowModified());

    DialogDriver driver;
    action("actionSave")->trigger();
    QVERIFY(driver.seen.isEmpty());
    QVERIFY(!sub->isWindowModified());
    QImageReader reader(path);
    // The reader falls back on the contents when they don't fit the suffix, so PNG data left in
    // a.bmp would be reported as "png" and fail here.
    QCOMPARE(reader.format(), format);
    const QColor saved = reader.read().pixelColor(5, 5);
    // JPEG is lossy and may shift the colour a little, hence limits instead of pure red. The old
    // blue, with red at 0, is still far outside them.
    QVERIFY(saved.red() > 240 && saved.green() < 16);
}

// The name is the one a new document gets, and it has no suffix to take a format from. Save must
// therefore ask for a name although the file was opened from disk. The driver has no reply queued,
// so it cancels that dialog.
void TestMainWindow::fileNamedUntitledGoesThroughSaveAs()
{
    const QString path = writeImage(QStringLiteral("Untitled"), "png");
    QVERIFY(window->openFile(path));
    DialogDriver driver;
    action("actionSave")->trigger();
    QCOMPARE(driver.seen, QStringList{QStringLiteral("QFileDialog: Save File")});
}

void TestMainWindow::saveAsAppliesSuffixRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("no suffix takes the filter's") << "picture"
                                                  << "Windows bitmap (*.bmp)"
                                                  << "picture.bmp" << QByteArray("bmp");
    QTest::newRow("no suffix with all files is png") << "picture"
                                                     << "All Files (*)"
                                                     << "picture.png" << QByteArray("png");
    QTest::newRow("typed suffix wins") << "picture.jpg"
                                       << "Windows bitmap (*.bmp)"
                                       << "picture.jpg" << QByteArray("jpeg");
    // The suffix again comes from the filter, this time for a format that Qt tells apart from its
    // relative ppm.
    QTest::newRow("pgm") << "grey"
                         << "Portable graymap (*.pgm)"
                         << "grey.pgm" << QByteArray("pgm");
}

// Each row starts with an untitled document, saves it under the typed name and expects the file,
// its format and the new title to follow the rules. A second, plain Save then shows that the
// document remembers its path.
void TestMainWindow::saveAsAppliesSuffixRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    window->addDocument(new PaintWidget(QSize(20, 10)));
    QMdiSubWindow *sub = mdi()->currentSubWindow();
    QCOMPARE(sub->windowTitle(), QStringLiteral("Untitled [*]"));
    window->activeCanvas()->setImage(filled(QSize(20, 10), Qt::green));

    DialogDriver driver;
    driver.then(chooseFile(dir->filePath(typed), filter));
    // PNG and JPEG ask their options after the name.
    const bool options = format == "png" || format == "jpeg";
    if (options)
        driver.then([](QWidget *options) { qobject_cast<QDialog *>(options)->accept(); });
    action("actionSave_As")->trigger();
    const QString path = dir->filePath(written);
    QCOMPARE(QImageReader(path).format(), format);
    QCOMPARE(sub->windowTitle(), QFileInfo(path).fileName() + QStringLiteral(" [*]"));
    QVERIFY(!sub->isWindowModified());

    // A later Save goes to the new path without a dialog.
    QFile::remove(path);
    window->activeCanvas()->setImage(filled(QSize(20, 10), Qt::blue));
    action("actionSave")->trigger();
    // Counts the dialogs of both saves together. A PNG gives 2, the file dialog and its options,
    // and a BMP gives 1; a higher number means that the second Save asked something.
    QCOMPARE(driver.seen.size(), options ? 2 : 1);
    // The file was removed above, so it can exist now only if Save wrote it again at the same
    // path.
    QVERIFY(QFile::exists(path));
}

void TestMainWindow::saveAsPreselectsFilterFromName()
{
    QVERIFY(window->openFile(writeImage(QStringLiteral("a.JPEG"), "jpeg")));
    QString preselected;
    DialogDriver driver;
    // The name typed here doesn't matter, as the filter is noted first. The options dialog that
    // follows for a PNG has no reply queued and is cancelled.
    driver.then(chooseFile(dir->filePath(QStringLiteral("copy.png")), QString(), &preselected));
    action("actionSave_As")->trigger();
    QCOMPARE(preselected, QStringLiteral("JPEG image (*.jpg *.jpeg)"));
}

void TestMainWindow::saveAsStartsWithTheDocumentsName()
{
    QVERIFY(window->openFile(writeImage(QStringLiteral("holiday.png"), "png")));
    window->addDocument(new PaintWidget(QSize(20, 10)));
    window->addDocument(new PaintWidget(QSize(20, 10)));
    QStringList offered;
    for (int i = 0; i < 3; ++i) {
        // The list is in order of creation, so the names offered come out in the order in which
        // the documents were added.
        mdi()->setActiveSubWindow(mdi()->subWindowList().at(i));
        DialogDriver driver;
        driver.then([&offered](QWidget *widget) {
            auto *edit = widget->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            offered << edit->text();
            // Cancelling leaves the document without a new path or title, so one round can't
            // change what the next is offered.
            static_cast<QDialog *>(widget)->reject();
        });
        action("actionSave_As")->trigger();
    }
    // An untitled document is offered its title with .png added, number included, so two new ones
    // don't suggest the same file.
    QCOMPARE(offered, QStringList({"holiday.png", "Untitled.png", "Untitled 2.png"}));
}

void TestMainWindow::titlesShowNamesAndTabsThePath()
{
    const QString path = writeImage(QStringLiteral("holiday.png"), "png");
    QVERIFY(window->openFile(path));
    window->addDocument(new PaintWidget(QSize(20, 10)));
    window->addDocument(new PaintWidget(QSize(20, 10)));
    QStringList titles;
    for (QMdiSubWindow *sub : mdi()->subWindowList())
        titles << sub->windowTitle();
    QCOMPARE(titles, QStringList({"holiday.png [*]", "Untitled [*]", "Untitled 2 [*]"}));
    // A new document takes the first number no open one has.
    mdi()->subWindowList().at(1)->close();
    // With the middle document closed, "holiday.png" and "Untitled 2" remain. Plain "Untitled" is
    // free again and is used before "Untitled 3".
    window->addDocument(new PaintWidget(QSize(20, 10)));
    QCOMPARE(mdi()->currentSubWindow()->windowTitle(), QStringLiteral("Untitled [*]"));

    auto *tabs = mdi()->findChild<QTabBar *>();
    QVERIFY(tabs);
    QCOMPARE(tabs->tabText(0).trimmed(), QStringLiteral("holiday.png"));
    const QRect tab = tabs->tabRect(0);
    // Sends the event that resting the mouse on the tab would cause, so the test needs neither a
    // real pointer nor the tooltip delay.
    QHelpEvent help(QEvent::ToolTip, tab.center(), tabs->mapToGlobal(tab.center()));
    QApplication::sendEvent(tabs, &help);
    QTRY_COMPARE(QToolTip::text(), QDir::toNativeSeparators(path));
}

void TestMainWindow::emptyAreaShowsWhatToDo()
{
    auto *hint = window->findChild<QWidget *>(QStringLiteral("emptyAreaHint"));
    QVERIFY(hint);
    QVERIFY(hint->isVisible());
    QVERIFY(window->findChild<QLabel *>(QStringLiteral("emptyAreaText"))
                ->text()
                .contains(QStringLiteral("Ctrl+O")));
    const QString path = writeImage(QStringLiteral("again.png"), "png");
    QVERIFY(window->openFile(path));
    // The hint may follow the list of windows a little later, through the event loop, so this
    // waits for it instead of checking once.
    QTRY_VERIFY(!hint->isVisible());
    mdi()->closeAllSubWindows();
    QTRY_VERIFY(hint->isVisible());
    // The file just closed is offered, newest first, and a click opens it.
    const QList<QPushButton *> recent = hint->findChildren<QPushButton *>();
    QVERIFY(!recent.isEmpty());
    QCOMPARE(recent.first()->text(), QStringLiteral("again.png"));
    // The button shows the bare file name, so the tooltip is where the user can tell two files of
    // the same name apart. PlainText::toolTip() builds the expected text just as for the path of
    // any other file.
    QCOMPARE(recent.first()->toolTip(), PlainText::toolTip(QDir::toNativeSeparators(path)));
    recent.first()->click();
    QTRY_COMPARE(mdi()->subWindowList().size(), 1);
    QVERIFY(!hint->isVisible());
}

void TestMainWindow::dialogsOpenCentredOnTheWindow()
{
    QList<QPoint> centres;
    QStringList parents;
    // Measures while the dialog is still open, as its place and parent can't be asked for after it
    // has closed. Rejecting it lets the triggered action return.
    const auto note = [&](QWidget *dialog) {
        centres << dialog->frameGeometry().center() - window->frameGeometry().center();
        parents << (dialog->parentWidget() == window ? "window" : "other");
        static_cast<QDialog *>(dialog)->reject();
    };
    answerNextDialog<NewDialog>(note);
    action("actionNew")->trigger();
    // Image Size is disabled without a document, and the New dialog above was cancelled, so one is
    // added here.
    window->addDocument(new PaintWidget(QSize(40, 30)));
    answerNextDialog<NewDialog>(note);
    action("actionImage_Size")->trigger();
    // Also proves that both dialogs were met. With none noted, the loop below would have nothing
    // to check and would pass.
    QCOMPARE(parents, QStringList({"window", "window"}));
    // Window frames and rounding may move a dialog a little. The horizontal and vertical distances
    // are added: 30 and 29 give 59 and pass, 40 and 20 give 60 and fail.
    for (const QPoint &offCentre : centres)
        QVERIFY2(offCentre.manhattanLength() < 60,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
}

void TestMainWindow::saveAsWithoutWriterShowsErrorAndKeepsTitle()
{
    window->addDocument(new PaintWidget(QSize(20, 10)));
    QMdiSubWindow *sub = mdi()->currentSubWindow();
    window->activeCanvas()->setImage(filled(QSize(20, 10), Qt::green));
    DialogDriver driver;
    // No image format has the suffix xyz, so the save fails after the name has been accepted. The
    // document must then stay as it was: untitled, still modified, and with no empty file left on
    // disk.
    driver.then(chooseFile(dir->filePath(QStringLiteral("picture.xyz"))));
    driver.answer(QMessageBox::Ok);
    action("actionSave_As")->trigger();
    QCOMPARE(driver.seen.last(), QStringLiteral("QMessageBox: Error"));
    QCOMPARE(driver.texts.last(), QStringLiteral("Unable to save image."));
    QCOMPARE(sub->windowTitle(), QStringLiteral("Untitled [*]"));
    QVERIFY(sub->isWindowModified());
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("picture.xyz"))));
}

// Every question comes before any window closes: Cancel on the second leaves all open, the
// unmodified one too.
void TestMainWindow::closeAllAsksBeforeClosingAny()
{
    window->addDocument(new PaintWidget(QSize(10, 10))); // unmodified
    QVERIFY(window->openFile(writeImage(QStringLiteral("holiday.png"), "png")));
    window->activeCanvas()->setImage(filled(QSize(10, 10), Qt::red));
    window->addDocument(new PaintWidget(QSize(10, 10)));
    window->activeCanvas()->setImage(filled(QSize(10, 10), Qt::blue));
    // Holds, in order, the unmodified "Untitled", "holiday.png" and "Untitled 2". The first is
    // never asked about, which is why just two replies are queued.
    const QList<QMdiSubWindow *> before = mdi()->subWindowList();
    {
        // The block ends this driver before the next one is made, so the two never compete for a
        // dialog.
        DialogDriver driver;
        driver.answer(QMessageBox::Discard);
        driver.answer(QMessageBox::Cancel);
        action("actionClose_all")->trigger();
        QCOMPARE(driver.texts,
                 QStringList({QStringLiteral("Save changes to holiday.png before closing?"),
                              QStringLiteral("Save changes to Untitled 2 before closing?")}));
        // A window that was closed in spite of Cancel might leave the list only once events are
        // handled, so they are handled before comparing.
        QCoreApplication::processEvents();
        QCOMPARE(mdi()->subWindowList(), before);
        // Discard was the answer for this document, but as the whole closing was cancelled it must
        // still count as modified.
        QVERIFY(before[1]->isWindowModified());
        QVERIFY(before[2]->isWindowModified());
    }
    DialogDriver driver;
    driver.answer(QMessageBox::Discard);
    driver.answer(QMessageBox::Discard);
    action("actionClose_all")->trigger();
    QTRY_VERIFY(mdi()->subWindowList().isEmpty());
    QCOMPARE(driver.seen.size(), 2);
}

void TestMainWindow::saveThenCancelledSaveAsKeepsDocument()
{
    window->addDocument(new PaintWidget(QSize(10, 10)));
    QMdiSubWindow *sub = mdi()->currentSubWindow();
    window->activeCanvas()->setImage(filled(QSize(10, 10), Qt::red));
    DialogDriver driver;
    driver.answer(QMessageBox::Save);
    // the Save As dialog that follows is cancelled by the driver
    action("actionClose")->trigger();
    // Save on a document without a path leads to Save As. Cancelling there means nothing was
    // saved, so the close has to stop as well, or the changes would be lost.
    QCOMPARE(driver.seen, QStringList({QStringLiteral("QMessageBox: Unsaved Changes"),
                                       QStringLiteral("QFileDialog: Save File")}));
    QCOMPARE(mdi()->subWindowList(), QList<QMdiSubWindow *>{sub});
    QVERIFY(sub->isWindowModified());
}

void TestMainWindow::quitStopsWhenUserCancels()
{
    window->addDocument(new PaintWidget(QSize(10, 10)));
    window->activeCanvas()->setImage(filled(QSize(10, 10), Qt::red));
    DialogDriver driver;
    driver.answer(QMessageBox::Cancel);
    // An event starts out as accepted, so finding it not accepted below shows that the window
    // itself refused to close.
    QCloseEvent event;
    QApplication::sendEvent(window, &event);
    QVERIFY(!event.isAccepted());
    QCOMPARE(mdi()->subWindowList().size(), 1);
}

void TestMainWindow::imageSizeScalesToEnteredSize()
{
    window->addDocument(new PaintWidget(QSize(300, 200)));
    PaintWidget *canvas = window->activeCanvas();
    DialogDriver driver;
    // Replies are used in order: the first Image Size dialog is cancelled, the second gets a new
    // size.
    driver.then([](QWidget *widget) { static_cast<QDialog *>(widget)->reject(); });
    QString offered;
    driver.then([&offered](QWidget *widget) {
        auto *dialog = qobject_cast<NewDialog *>(widget);
        QVERIFY(dialog);
        // Reads the fields before they are changed, to show that the dialog starts from the
        // document's present size, here "300x200".
        offered = dialog->findChild<QAbstractSpinBox *>(QStringLiteral("imageWvalue"))->text() +
                  QLatin1Char('x') +
                  dialog->findChild<QAbstractSpinBox *>(QStringLiteral("imageHvalue"))->text();
        dialog->setImageSize(QSize(50, 70)); // the ratio is the user's to keep
        // Clicks the real OK button rather than calling accept(), so the button's connection is
        // tested too.
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    action("actionImage_Size")->trigger();
    // The initial image counts as the first history entry. Cancelling leaves 1, the resize makes
    // it 2, and Undo goes back to the 300 by 200 image.
    QCOMPARE(canvas->historySize(), 1); // cancelled: nothing recorded
    action("actionImage_Size")->trigger();
    QCOMPARE(driver.seen, QStringList({QStringLiteral("NewDialog: Resize Image"),
                                       QStringLiteral("NewDialog: Resize Image")}));
    QCOMPARE(offered, QStringLiteral("300x200"));
    QCOMPARE(canvas->image().size(), QSize(50, 70));
    QCOMPARE(canvas->historySize(), 2);
    action("actionUndo")->trigger();
    QCOMPARE(canvas->image().size(), QSize(300, 200));
}

void TestMainWindow::undoRedoActionsFollowDocument()
{
    window->addDocument(new PaintWidget(QSize(10, 10)));
    QMdiSubWindow *sub = mdi()->currentSubWindow();
    QVERIFY(!sub->isWindowModified());
    window->activeCanvas()->setImage(filled(QSize(10, 10), Qt::red));
    QVERIFY(sub->isWindowModified());
    QVERIFY(action("actionUndo")->isEnabled());
    QVERIFY(!action("actionRedo")->isEnabled());
    action("actionUndo")->trigger();
    // A new document is white, so undoing its single change must bring white back. That is the
    // start of the history: Undo is disabled again and Redo becomes available.
    QCOMPARE(window->activeCanvas()->image().pixelColor(0, 0), QColor(Qt::white));
    QVERIFY(!action("actionUndo")->isEnabled());
    QVERIFY(action("actionRedo")->isEnabled());
    action("actionRedo")->trigger();
    QCOMPARE(window->activeCanvas()->image().pixelColor(0, 0), QColor(Qt::red));
}

void TestMainWindow::paletteButtonsSelectTool()
{
    window->addDocument(new PaintWidget(QSize(10, 10)));
    PaintWidget *canvas = window->activeCanvas();
    ToolManager *tools = ToolManager::instance();
    const QList<QPair<const char *, Tool *>> buttons = {
        {"toolButtonDropper", tools->colourPickerTool()},
        {"toolButtonWand", tools->magicWandTool()},
        {"toolButtonLine", tools->lineTool()},
        {"toolButtonPaintBucket", tools->paintBucketTool()},
        {"toolButtonSprayCan", tools->sprayCanTool()},
        {"toolButtonPaintBrush", tools->paintBrushTool()},
        {"toolButtonPaintBrushAdv", tools->paintBrushAdvTool()},
        {"toolButtonStamp", tools->stampTool()},
        {"toolButtonBlur", tools->blurTool()},
        {"toolButtonPointer", tools->pointerTool()}};
    const QList<QToolButton *> all =
        window->findChildren<QToolButton *>(QRegularExpression(QStringLiteral("^toolButton")));
    // As many buttons as the table has rows. A button added to the palette fails here until it
    // gets a row with its tool.
    QCOMPARE(all.size(), 10);
    for (const auto &[name, tool] : buttons) {
        auto *button = window->findChild<QToolButton *>(QString::fromLatin1(name));
        button->click();
        button->click(); // clicking the checked button keeps it checked
        QVERIFY2(button->isChecked(), name);
        // Choosing one tool must release the others, so exactly one button stays checked after
        // each round.
        for (QToolButton *other : all)
            QVERIFY(other == button || !other->isChecked());
        // The document was open before the click, so this shows that a tool chosen later reaches
        // it as well.
        QCOMPARE(canvas->tool(), tool);
    }
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
