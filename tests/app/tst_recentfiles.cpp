/*
 * Drives a main window through opening, saving and choosing files, and reads the recent files back
 * from the actions of its menu. A new window and a new folder of images are made before each test
 * and deleted after it, while the settings store carries its entries from one test to the next.
 * Tests therefore look at the top entries, or compare the list with one taken earlier in the same
 * test. Answers to dialogs are set up before the call that brings the dialog up.
 */
#include "AppTestSupport.h"
#include "Fixtures.h"
#include "FormatOptionsDialog.h"
#include "MainWindow.h"
#include "PaintWidget.h"
#include "Settings.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

// The Recent Files menu as the user sees it. Each test works in a fresh folder; the settings
// store is one for the whole run, as in the program, so tests compare what they add.
class TestRecentFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartHasAnEmptyMenu();
    void openingNineFilesKeepsTheLastEight();
    void openingAListedFileMovesItToTheTop();
    void saveAsAddsItsPathNewAndSaveDoNot();
    void choosingAnEntryOpensItsFileOnce();
    void ampersandInAPathIsShown();
    void missingFileGivesTheOpenError();
    void menuIsBuiltFromTheStoreAtStart();

private:
    // A failed write gives only a warning and the path is returned all the same, so the failure
    // shows when the test opens the file.
    QString makeImage(const QString &name);
    // The paths as the menu shows them, top to bottom, without their numbers (checked here).
    QStringList shownPaths() const;
    QList<QAction *> entries() const { return menu()->actions(); }
    // Looked up by object name on each call, so it follows the window of the running test; a
    // renamed object gives null here.
    QMenu *menu() const { return window->findChild<QMenu *>("menuRecent_Files"); }
    QMdiArea *area() const { return window->findChild<QMdiArea *>("mdiArea"); }

    QTemporaryDir settingsFolder;
    // Both are owned by the fixture through init() and cleanup(), and are valid only between the
    // two.
    QTemporaryDir *files = nullptr;
    MainWindow *window = nullptr;
};

void TestRecentFiles::initTestCase()
{
    QVERIFY(settingsFolder.isValid());
    // Comes before init() creates the first MainWindow, so no window is built ahead of the change
    // of store.
    useTemporarySettings(settingsFolder, QStringLiteral("tst_recentfiles"));
}

void TestRecentFiles::init()
{
    files = new QTemporaryDir;
    QVERIFY(files->isValid());
    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestRecentFiles::cleanup()
{
    for (QMdiSubWindow *document : area()->subWindowList())
        document->setWindowModified(false);
    // The window goes before the folder that holds the files it has opened.
    delete window;
    delete files;
}

QString TestRecentFiles::makeImage(const QString &name)
{
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::darkCyan);
    const QString path = files->filePath(name);
    if (!image.save(path))
        qWarning("could not write %s", qPrintable(path));
    return path;
}

QStringList TestRecentFiles::shownPaths() const
{
    // iconText() is the text without mnemonic markers, as the menu draws it.
    QStringList paths;
    int number = 0;
    for (QAction *action : entries()) {
        // For the first entry the prefix is "&1 ", three characters. The icon text has no marker
        // and reads "1 /folder/a.png", so cutting two characters leaves the path. A wrong number
        // only warns.
        const QString prefix = QStringLiteral("&%1 ").arg(++number);
        if (!action->text().startsWith(prefix))
            qWarning("entry %d reads %s", number, qPrintable(action->text()));
        paths << action->iconText().mid(prefix.size() - 1);
    }
    return paths;
}

void TestRecentFiles::firstStartHasAnEmptyMenu()
{
    RUN_ON_A_FIRST_START();
    QVERIFY(Settings::instance()->recentFiles().isEmpty());
    QVERIFY(entries().isEmpty());
}

void TestRecentFiles::openingNineFilesKeepsTheLastEight()
{
    QStringList opened;
    for (int i = 1; i <= 9; ++i) {
        opened << makeImage(QStringLiteral("picture%1.png").arg(i));
        QVERIFY(window->openFile(opened.last()));
    }
    QStringList newestFirst;
    // Indexes 8 down to 1 are picture9 to picture2; index 0, picture1, is the one pushed out.
    // Eight new files fill the menu, so the whole list can be compared whatever earlier tests
    // left.
    for (int i = 8; i >= 1; --i)
        newestFirst << opened.at(i);
    QCOMPARE(shownPaths(), newestFirst);
    QCOMPARE(area()->subWindowList().size(), 9);
}

void TestRecentFiles::openingAListedFileMovesItToTheTop()
{
    const QString first = makeImage(QStringLiteral("first.png"));
    const QString second = makeImage(QStringLiteral("second.png"));
    QVERIFY(window->openFile(first));
    QVERIFY(window->openFile(second));
    const QStringList before = shownPaths();
    QCOMPARE(before.mid(0, 2), QStringList({second, first}));

    // Closes both documents, the second call taking the one that became current after the first,
    // so that the file is opened again and not just brought forward.
    area()->currentSubWindow()->close();
    area()->currentSubWindow()->close();
    QVERIFY(window->openFile(first));
    QCOMPARE(shownPaths().mid(0, 2), QStringList({first, second}));
    // An equal size shows that the entry was moved and not listed a second time.
    QCOMPARE(shownPaths().size(), before.size());
}

void TestRecentFiles::saveAsAddsItsPathNewAndSaveDoNot()
{
    const QStringList before = shownPaths();
    window->addDocument(new PaintWidget(QSize(64, 48)));
    QCOMPARE(shownPaths(), before);

    const QString target = files->filePath(QStringLiteral("drawing.png"));
    // The second answer is set up inside the first, because the format options come up only after
    // a file has been chosen.
    answerNextDialog<QFileDialog>([target](QFileDialog *dialog) {
        chooseInFileDialog(dialog, target);
        answerNextDialog<FormatOptionsDialog>(
            [](FormatOptionsDialog *options) { options->accept(); });
    });
    window->findChild<QAction *>("actionSave_As")->trigger();
    QVERIFY(QFileInfo::exists(target));
    QCOMPARE(shownPaths().first(), target);

    const QStringList afterSaveAs = shownPaths();
    window->findChild<QAction *>("actionSave")->trigger();
    QCOMPARE(shownPaths(), afterSaveAs);
}

void TestRecentFiles::choosingAnEntryOpensItsFileOnce()
{
    const QString path = makeImage(QStringLiteral("again.png"));
    const QString other = makeImage(QStringLiteral("other.png"));
    QVERIFY(window->openFile(path));
    area()->currentSubWindow()->close();
    QVERIFY(window->openFile(other));
    const QStringList before = shownPaths();
    // Searches the menu anew each time, since opening a file rebuilds it and an action kept from
    // before may be gone. The space before the path ties the match to the whole path after the
    // number. Gives null if nothing matches.
    auto entryOf = [this](const QString &file) {
        for (QAction *entry : entries())
            if (entry->iconText().endsWith(QLatin1Char(' ') + file))
                return entry;
        return static_cast<QAction *>(nullptr);
    };
    QVERIFY(entryOf(path));

    entryOf(path)->trigger();
    QCOMPARE(area()->subWindowList().size(), 2);
    // windowTitle() returns the text with Qt's "[*]" placeholder for the modified mark still in
    // it.
    QCOMPARE(area()->currentSubWindow()->windowTitle(),
             QFileInfo(path).fileName() + QStringLiteral(" [*]"));
    QCOMPARE(shownPaths().first(), path);
    QCOMPARE(shownPaths().size(), before.size());

    // The rebuilt menu still works, and brings the open document forward instead of a second.
    area()->setActiveSubWindow(area()->subWindowList().at(0));
    // The list is in order of creation, and again.png was closed and reopened after other.png, so
    // index 0 is other.png.
    QCOMPARE(area()->currentSubWindow()->windowTitle(),
             QFileInfo(other).fileName() + QStringLiteral(" [*]"));
    entryOf(path)->trigger();
    QCOMPARE(area()->subWindowList().size(), 2);
    QCOMPARE(area()->currentSubWindow()->windowTitle(),
             QFileInfo(path).fileName() + QStringLiteral(" [*]"));
}

void TestRecentFiles::ampersandInAPathIsShown()
{
    const QString path = makeImage(QStringLiteral("salt & pepper.png"));
    QVERIFY(window->openFile(path));
    QCOMPARE(shownPaths().first(), path);
    // A single ampersand in an action's text marks a mnemonic, so "salt & pepper.png" has to be
    // stored as "salt && pepper.png" after the number.
    QCOMPARE(entries().first()->text(), QStringLiteral("&1 ") + QString(path).replace("&", "&&"));

    entries().first()->trigger();
    QCOMPARE(area()->currentSubWindow()->windowTitle(),
             QFileInfo(path).fileName() + QStringLiteral(" [*]"));
}

void TestRecentFiles::missingFileGivesTheOpenError()
{
    const QString path = makeImage(QStringLiteral("soon-gone.png"));
    QVERIFY(window->openFile(path));
    // With the document closed, opening the path has to go to the missing file.
    area()->currentSubWindow()->close();
    QVERIFY(QFile::remove(path));
    const QStringList before = shownPaths();

    // The message of a direct open serves as the expected text for the menu, so the wording is not
    // repeated here.
    MessageBoxSeen fromOpen;
    closeNextMessageBox(&fromOpen);
    QVERIFY(!window->openFile(path));
    QVERIFY(fromOpen.shown);

    MessageBoxSeen fromMenu;
    closeNextMessageBox(&fromMenu);
    entries().first()->trigger();
    QVERIFY(fromMenu.shown);
    QCOMPARE(fromMenu.title, QStringLiteral("Error"));
    QCOMPARE(fromMenu.icon, QMessageBox::Critical);
    QCOMPARE(fromMenu.text, fromOpen.text);
    QVERIFY(area()->subWindowList().isEmpty());
    // A failed open neither removes the entry nor changes the order.
    QCOMPARE(shownPaths(), before);
}

void TestRecentFiles::menuIsBuiltFromTheStoreAtStart()
{
    const QString path = makeImage(QStringLiteral("remembered.png"));
    // Added after the fixture's window was built and without its help, so `next` can know the path
    // only from the store.
    Settings::instance()->addRecentFile(path);
    MainWindow next;
    QMenu *nextMenu = next.findChild<QMenu *>("menuRecent_Files");
    QVERIFY(!nextMenu->actions().isEmpty());
    QCOMPARE(nextMenu->actions().size(), Settings::instance()->recentFiles().size());
    QCOMPARE(nextMenu->actions().first()->iconText(), QStringLiteral("1 ") + path);
}

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
