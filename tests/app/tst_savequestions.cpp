// Save over a document's own file asks before it loses something there (pages, frames or colour
// depth the document could not hold, changes another program made to the file), a file is open
// in one window only, and work a tool still holds for a document is part of what is saved.

#include "AppTestSupport.h"
#include "DialogDriver.h"
#include "Fixtures.h"
#include "MagickBridge.h"
#include "MainWindow.h"
#include "PaintWidget.h"
#include "Settings.h"
#include "TextTool.h"
#include "ToolManager.h"
#include "textDialog.h"

#include <Magick++.h>

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

#include <cstdio>

namespace {

// A file that is missing or cannot be opened reads as empty, so comparing with known bytes fails
// instead of stopping the test.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates and rewrites the file in place, so an existing file stays the same file with new
// bytes. A failed check leaves only this helper; the calling test goes on, though it is already
// marked as failed.
void store(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Three pages of different colours in one TIFF, as scanners and fax programs write them.
int runTiffChild(const char *path)
{
    MagickBridge::instance(); // starts Magick++
    std::vector<Magick::Image> pages;
    for (const char *colour : {"red", "green", "blue"})
        pages.emplace_back(Magick::Geometry(40, 30), Magick::Color(colour));
    try {
        // The last argument joins all the images into one file instead of numbering a file for
        // each.
        Magick::writeImages(pages.begin(), pages.end(), path, true);
    } catch (const std::exception &error) {
        // The message reaches the test's own output, as the parent forwards the child's channels,
        // and the exit code 1 fails the check there.
        fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

// Written by a child process: Magick++ takes over libtiff's error reports for the whole process,
// and the editor opens TIFF files without it.
void writeThreePageTiff(const QString &path)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Starts this same test program again; main sees the option and writes the file instead of
    // running tests. The child has a minute to finish, and a child that never starts fails the
    // wait as well.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-tiff"), path});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
}

void writeSixteenBitPng(const QString &path)
{
    QImage deep(40, 30, QImage::Format_RGBA64);
    // These values have no exact 8-bit equal. An 8-bit level v becomes v * 257, and 40000 falls
    // between 155 * 257 = 39835 and 156 * 257 = 40092, so the picture really needs its 16 bits.
    deep.fill(QColor::fromRgba64(40000, 1000, 20000));
    QVERIFY(deep.save(path));
}

} // namespace

// Each test drives a real main window on files in a folder of its own. A DialogDriver is given its
// answers before the call that raises a dialog, because that call returns only once the dialog is
// closed; afterwards its lists tell which dialogs came up and what they asked. An empty list is
// how a test proves that nothing was asked.
class TestSaveQuestions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void savingOverWhatTheDocumentCannotHoldAsks_data();
    void savingOverWhatTheDocumentCannotHoldAsks();
    void deepColourTheFileKeepsAsksNothing();
    void transparencyIntoAFormatWithoutItAsksToFlatten_data();
    void transparencyIntoAFormatWithoutItAsksToFlatten();
    void saveAsToAnotherFileDoesNotAsk();
    void savingOverAFileChangedOnDiskAsks_data();
    void savingOverAFileChangedOnDiskAsks();
    void openingAnOpenFileActivatesItsWindow_data();
    void openingAnOpenFileActivatesItsWindow();
    void floatingWorkIsSavedAsAStepOfItsOwn_data();
    void floatingWorkIsSavedAsAStepOfItsOwn();
    void closingAsksAboutFloatingWork_data();
    void closingAsksAboutFloatingWork();

private:
    // Opens `path` and changes its document, so that there is something to save.
    PaintWidget *openChanged(const QString &path);
    // Leaves work floating over the active document without putting it into the image: "text"
    // places a text, any other word pastes a picture.
    void placeWork(const QString &work);
    // Gives null for a name the window does not have, and the callers use the result unchecked, so
    // a renamed action crashes the test.
    QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
    QMdiArea *mdi() const { return window->findChild<QMdiArea *>(QStringLiteral("mdiArea")); }

    QTemporaryDir settings;
    // Made anew by init for every test and every data row, so file names can be used again without
    // meeting earlier files.
    QTemporaryDir *dir = nullptr;
    MainWindow *window = nullptr;
};

void TestSaveQuestions::initTestCase()
{
    // Runs once, before init builds the first window.
    useTemporarySettings(settings, QStringLiteral("tst_savequestions"));
}

void TestSaveQuestions::init()
{
    dir = new QTemporaryDir;
    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// QtTest calls this after a failed test too, so documents may still be open with unsaved changes.
void TestSaveQuestions::cleanup()
{
    // The flags are cleared first, so that no document still counts as changed when its window
    // goes.
    for (QMdiSubWindow *sub : mdi()->subWindowList())
        sub->setWindowModified(false);
    delete window;
    window = nullptr;
    // The folder goes after the window, whose documents belong to files in it.
    delete dir;
}

// Returns null if the file does not open. The yellow is what the tests later look for in the file
// to see that a save wrote the document.
PaintWidget *TestSaveQuestions::openChanged(const QString &path)
{
    if (!window->openFile(path))
        return nullptr;
    PaintWidget *canvas = window->activeCanvas();
    canvas->setImage(filled(canvas->image().size(), Qt::yellow));
    return canvas;
}

void TestSaveQuestions::placeWork(const QString &work)
{
    if (work == QLatin1String("text")) {
        // The answer is queued before the action is triggered, because the dialog blocks inside
        // trigger().
        answerNextDialog<textDialog>([](textDialog *dialog) {
            dialog->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Hello"));
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        action("actionText")->trigger();
        // Makes sure that the text is still held by the tool; if it were already in the image, the
        // tests would prove nothing about floating work.
        QVERIFY(ToolManager::instance()->textTool()->isPlaced());
    } else {
        QGuiApplication::clipboard()->setImage(filled(QSize(8, 8), Qt::blue));
        action("actionPaste")->trigger();
    }
}

void TestSaveQuestions::savingOverWhatTheDocumentCannotHoldAsks_data()
{
    // An empty question marks a row that must save without asking.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("question");
    QTest::newRow("three-page TIFF")
        << "scan.tif"
        << "scan.tif holds 3 pages; saving writes only the first. Save anyway?";
    // The document is changed in 8 bits here: the file's 16 would be lost.
    QTest::newRow("16-bit PNG")
        << "deep.png"
        << "deep.png has more than 8 bits per colour channel; saving writes only 8. Save anyway?";
    // The control row: a file that loses nothing must not raise the question.
    QTest::newRow("plain PNG") << "plain.png"
                               << "";
}

void TestSaveQuestions::savingOverWhatTheDocumentCannotHoldAsks()
{
    QFETCH(QString, name);
    QFETCH(QString, question);
    const QString path = dir->filePath(name);
    // The row's name also picks how the file is made: a .tif gets three pages, a name starting
    // with "deep" gets 16 bits, anything else is a plain white image.
    if (name.endsWith(QLatin1String(".tif")))
        writeThreePageTiff(path);
    else if (name.startsWith(QLatin1String("deep")))
        writeSixteenBitPng(path);
    else
        QVERIFY(filled(QSize(40, 30), Qt::white).save(path));
    // Kept as raw bytes, so that after Cancel even a rewrite with the same picture would be
    // noticed.
    const QByteArray original = contents(path);
    PaintWidget *canvas = openChanged(path);
    QVERIFY(canvas);
    QMdiSubWindow *sub = mdi()->currentSubWindow();

    if (question.isEmpty()) {
        DialogDriver driver;
        QVERIFY(window->save());
        QCOMPARE(driver.seen, QStringList());
        QCOMPARE(QImage(path).pixelColor(5, 5), QColor(Qt::yellow));
        return;
    }
    {
        // Cancel writes nothing and leaves the document modified.
        DialogDriver driver;
        // Each block has a driver of its own, so its lists hold only the dialogs of that one save.
        driver.answer(QMessageBox::Cancel);
        QVERIFY(!window->save());
        // Comparing the whole list checks the wording and also that the question came exactly
        // once.
        QCOMPARE(driver.texts, QStringList{question});
        QCOMPARE(contents(path), original);
        QVERIFY(sub->isWindowModified());
    }
    {
        DialogDriver driver;
        driver.answer(QMessageBox::Save);
        QVERIFY(window->save());
        QCOMPARE(driver.texts, QStringList{question});
        QCOMPARE(QImage(path).pixelColor(5, 5), QColor(Qt::yellow));
        QVERIFY(!sub->isWindowModified());
    }
    // Answered once: the file now holds what the document holds.
    canvas->setImage(filled(canvas->image().size(), Qt::cyan));
    // No answer is queued for this driver, since the save should need none.
    DialogDriver driver;
    QVERIFY(window->save());
    QCOMPARE(driver.seen, QStringList());
    QCOMPARE(QImage(path).pixelColor(5, 5), QColor(Qt::cyan));
}

void TestSaveQuestions::transparencyIntoAFormatWithoutItAsksToFlatten_data()
{
    // The answer column is empty where no dialog should appear.
    QTest::addColumn<bool>("ask");
    QTest::addColumn<QString>("answer");
    QTest::newRow("asked, cancelled") << true << "cancel";
    QTest::newRow("asked, onto white") << true << "white";
    QTest::newRow("not asked: onto white") << false << "";
}

// A half-transparent document saved as JPEG: the question (unless the preferences leave it out)
// flattens the file, never the document; Cancel writes nothing.
void TestSaveQuestions::transparencyIntoAFormatWithoutItAsksToFlatten()
{
    QFETCH(bool, ask);
    QFETCH(QString, answer);
    // The preference belongs to the process and not to this test's window, so a changed value
    // would carry over into later tests.
    Settings::instance()->setAskBeforeFlattening(ask);
    const QString path = dir->filePath(QStringLiteral("flat.jpg"));
    QVERIFY(filled(QSize(40, 30), Qt::white).save(path));
    const QByteArray original = contents(path);
    QVERIFY(window->openFile(path));
    PaintWidget *canvas = window->activeCanvas();
    QImage clear(canvas->image().size(), QImage::Format_ARGB32_Premultiplied);
    // Alpha is 0 everywhere, so the colour found in the file later can only come from the
    // flattening.
    clear.fill(Qt::transparent);
    canvas->setImage(clear);
    DialogDriver driver;
    if (ask) {
        driver.then([answer](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            QVERIFY(box);
            QVERIFY(box->text().contains(QLatin1String("transparency")));
            if (answer == QLatin1String("cancel")) {
                box->button(QMessageBox::Cancel)->click();
                return;
            }
            // The choice of colour is no standard button, so it is found by its label.
            for (QAbstractButton *button : box->buttons())
                if (button->text().contains(QLatin1String("White")))
                    button->click();
        });
    }
    const bool saved = window->save();
    // Put back before the first check, because a failed check returns from the function at once.
    Settings::instance()->setAskBeforeFlattening(true);
    QCOMPARE(driver.seen.size(), ask ? 1 : 0);
    if (answer == QLatin1String("cancel")) {
        QVERIFY(!saved);
        QCOMPARE(contents(path), original);
        return;
    }
    QVERIFY(saved);
    const QColor written = QImage(path).pixelColor(5, 5);
    // JPEG is lossy, so nearly white is accepted instead of an exact match.
    QVERIFY2(written.lightness() > 250, qPrintable(written.name()));
    // The document keeps its transparency although the file was flattened.
    QCOMPARE(canvas->image().pixelColor(5, 5).alpha(), 0);
}

void TestSaveQuestions::deepColourTheFileKeepsAsksNothing()
{
    const QString path = dir->filePath(QStringLiteral("deep.png"));
    writeSixteenBitPng(path);
    QVERIFY(window->openFile(path));
    PaintWidget *canvas = window->activeCanvas();
    // Four channels of 16 bits make 64: the document was opened at the file's full depth.
    QCOMPARE(canvas->image().depth(), 64);
    // Converted to 16 bits per channel, so that the document stays as deep as its file although
    // its pixels are new.
    canvas->setImage(
        filled(canvas->image().size(), Qt::yellow).convertToFormat(QImage::Format_RGBA64));
    {
        DialogDriver driver;
        QVERIFY(window->save());
        QCOMPARE(driver.seen, QStringList());
        QCOMPARE(QImage(path).depth(), 64);
    }
    // The file still has 16 bits to lose.
    canvas->setImage(filled(canvas->image().size(), Qt::cyan));
    // The cyan picture is not converted, so the document is now shallower than the file and the
    // question is due.
    DialogDriver driver;
    driver.answer(QMessageBox::Cancel);
    QVERIFY(!window->save());
    QCOMPARE(driver.texts, QStringList{QStringLiteral(
                               "deep.png has more than 8 bits per colour channel; saving writes "
                               "only 8. Save anyway?")});
}

void TestSaveQuestions::saveAsToAnotherFileDoesNotAsk()
{
    const QString path = dir->filePath(QStringLiteral("scan.tif"));
    writeThreePageTiff(path);
    const QByteArray original = contents(path);
    QVERIFY(openChanged(path));
    const QString copy = dir->filePath(QStringLiteral("first-page.png"));
    DialogDriver driver;
    // The answers are used in the order they are queued: the file dialog first, then the format
    // options.
    driver.then([copy](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        QVERIFY(dialog);
        chooseInFileDialog(dialog, copy);
    });
    driver.then([](QWidget *options) { qobject_cast<QDialog *>(options)->accept(); });
    QVERIFY(window->saveAs());
    // PNG's options are the only question after the name.
    QCOMPARE(driver.seen, (QStringList{QStringLiteral("QFileDialog: Save File"),
                                       QStringLiteral("FormatOptionsDialog: PNG image Options")}));
    // The three pages are untouched, which is why there was nothing to ask about them.
    QCOMPARE(contents(path), original);
    QCOMPARE(QImage(copy).pixelColor(5, 5), QColor(Qt::yellow));
}

void TestSaveQuestions::savingOverAFileChangedOnDiskAsks_data()
{
    // The test reads this word by its ends: starting with "save" means a save comes first, ending
    // with "rewrite" means the file is then overwritten. "save, then rewrite" does both.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("question");
    const QString sinceOpened =
        QStringLiteral("holiday.png was changed on disk since it was opened. Overwrite it?");
    QTest::newRow("rewritten by another program") << "rewrite" << sinceOpened;
    QTest::newRow("replaced by another file") << "replace" << sinceOpened;
    QTest::newRow("rewritten after a save here")
        << "save, then rewrite"
        << "holiday.png was changed on disk since it was last saved. Overwrite it?";
    // Writing it again loses nothing.
    QTest::newRow("deleted") << "delete"
                             << "";
    QTest::newRow("left alone") << "none"
                                << "";
}

void TestSaveQuestions::savingOverAFileChangedOnDiskAsks()
{
    QFETCH(QString, change);
    QFETCH(QString, question);
    const QString path = dir->filePath(QStringLiteral("holiday.png"));
    QVERIFY(filled(QSize(40, 30), Qt::white).save(path));
    PaintWidget *canvas = openChanged(path);
    QVERIFY(canvas);
    if (change.startsWith(QLatin1String("save"))) {
        QVERIFY(window->save());
        // After the save the document needs a new change. A flat yellow image mirrored looks the
        // same, so the check for yellow at the end holds for this row too.
        canvas->setImage(filled(canvas->image().size(), Qt::yellow).mirrored());
    }
    QByteArray theirs;
    QBuffer buffer(&theirs);
    // Another size and colour than the document's, encoded in memory so that the exact bytes can
    // be compared after Cancel.
    QVERIFY(filled(QSize(50, 50), Qt::magenta).save(&buffer, "PNG"));
    if (change.endsWith(QLatin1String("rewrite"))) {
        store(path, theirs);
    } else if (change == QLatin1String("replace")) {
        const QString other = dir->filePath(QStringLiteral("other.png"));
        store(other, theirs);
        // rename() puts another file in place of the old one, where store() keeps the file and
        // changes its bytes. QFile::rename would refuse, as the name is already taken.
        QVERIFY(::rename(QFile::encodeName(other).constData(),
                         QFile::encodeName(path).constData()) == 0);
    } else if (change == QLatin1String("delete")) {
        QVERIFY(QFile::remove(path));
    }

    if (question.isEmpty()) {
        DialogDriver driver;
        QVERIFY(window->save());
        QCOMPARE(driver.seen, QStringList());
        QCOMPARE(QImage(path).pixelColor(5, 5), QColor(Qt::yellow));
        return;
    }
    {
        DialogDriver driver;
        driver.answer(QMessageBox::Cancel);
        QVERIFY(!window->save());
        QCOMPARE(driver.texts, QStringList{question});
        // Cancel must leave the other program's version as it is.
        QCOMPARE(contents(path), theirs);
    }
    DialogDriver driver;
    driver.then([](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        QVERIFY(box);
        // Plain text, so that a file name containing markup is shown as it is and not interpreted.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        // The button keeps its standard identity and has only a new label, so it is still found as
        // Save.
        QCOMPARE(box->button(QMessageBox::Save)->text(), QStringLiteral("&Overwrite"));
        box->button(QMessageBox::Save)->click();
    });
    QVERIFY(window->save());
    QCOMPARE(driver.texts, QStringList{question});
    QCOMPARE(QImage(path).pixelColor(5, 5), QColor(Qt::yellow));
    // The file is this save's now: the next asks nothing.
    DialogDriver quiet;
    QVERIFY(window->save());
    QCOMPARE(quiet.seen, QStringList());
}

void TestSaveQuestions::openingAnOpenFileActivatesItsWindow_data()
{
    // Each spelling is taken from the test's folder and must lead to the file that is already
    // open.
    QTest::addColumn<QString>("spelling");
    QTest::newRow("the same path") << "holiday.png";
    QTest::newRow("through the folder's parent") << "pictures/../holiday.png";
    QTest::newRow("through a symbolic link") << "link.png";
}

void TestSaveQuestions::openingAnOpenFileActivatesItsWindow()
{
    QFETCH(QString, spelling);
    const QString path = dir->filePath(QStringLiteral("holiday.png"));
    QVERIFY(filled(QSize(40, 30), Qt::white).save(path));
    // The folder has to exist, or the path through "pictures/.." could not be followed on disk.
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("pictures")));
    QVERIFY(QFile::link(path, dir->filePath(QStringLiteral("link.png"))));
    const QString other = dir->filePath(QStringLiteral("other.png"));
    QVERIFY(filled(QSize(40, 30), Qt::black).save(other));

    QVERIFY(window->openFile(path));
    QMdiSubWindow *first = mdi()->currentSubWindow();
    QVERIFY(window->openFile(other));
    // The second document takes the focus away from the first; otherwise the check for activation
    // below would pass without any.
    QVERIFY(mdi()->currentSubWindow() != first);
    DialogDriver driver;
    QVERIFY(window->openFile(dir->filePath(spelling)));
    // Two windows and not three: the file was not opened a second time.
    QCOMPARE(mdi()->subWindowList().size(), 2);
    QCOMPARE(mdi()->currentSubWindow(), first);
    QCOMPARE(driver.seen, QStringList());
}

void TestSaveQuestions::floatingWorkIsSavedAsAStepOfItsOwn_data()
{
    QTest::addColumn<QString>("work");
    QTest::newRow("placed text") << "text";
    QTest::newRow("floating paste") << "paste";
}

void TestSaveQuestions::floatingWorkIsSavedAsAStepOfItsOwn()
{
    QFETCH(QString, work);
    const QString path = dir->filePath(QStringLiteral("card.png"));
    QVERIFY(filled(QSize(60, 40), Qt::white).save(path));
    QVERIFY(window->openFile(path));
    PaintWidget *canvas = window->activeCanvas();
    QMdiSubWindow *sub = mdi()->currentSubWindow();
    // The picture before the work, needed both to show that the work is not in it yet and to check
    // the undo.
    const QImage before = canvas->image();
    placeWork(work);
    // Not in the image yet, but a change all the same.
    QCOMPARE(canvas->image(), before);
    QVERIFY(sub->isWindowModified());

    QVERIFY(window->save());
    QVERIFY(!sub->isWindowModified());
    QVERIFY(!canvas->holdsToolWork());
    // QImage compares unequal when the formats differ, so the file's picture is brought to the
    // document's format first.
    const QImage saved = QImage(path).convertToFormat(before.format());
    QVERIFY(saved != before);
    QCOMPARE(saved, canvas->image());
    // The opened state counts as one and the work as one more; the save itself adds none.
    QCOMPARE(canvas->historySize(), 2);
    canvas->undo();
    QCOMPARE(canvas->image(), before);
}

void TestSaveQuestions::closingAsksAboutFloatingWork_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<int>("answer");
    // The button is stored as an int to match the column's type and is turned back into a button
    // in the test.
    QTest::newRow("placed text, saved") << "text" << int(QMessageBox::Save);
    QTest::newRow("placed text, discarded") << "text" << int(QMessageBox::Discard);
    QTest::newRow("floating paste, saved") << "paste" << int(QMessageBox::Save);
}

void TestSaveQuestions::closingAsksAboutFloatingWork()
{
    QFETCH(QString, work);
    QFETCH(int, answer);
    const QString path = dir->filePath(QStringLiteral("card.png"));
    QVERIFY(filled(QSize(60, 40), Qt::white).save(path));
    const QByteArray original = contents(path);
    QVERIFY(window->openFile(path));
    placeWork(work);

    DialogDriver driver;
    driver.answer(QMessageBox::StandardButton(answer));
    action("actionClose_all")->trigger();
    // Polls while events are processed, since a sub-window may go only after the action has
    // returned.
    QTRY_VERIFY(mdi()->subWindowList().isEmpty());
    // One question for the document, with no separate one about the floating work.
    QCOMPARE(driver.seen, QStringList{QStringLiteral("QMessageBox: Unsaved Changes")});
    if (answer == QMessageBox::Save)
        QVERIFY(contents(path) != original);
    else
        QCOMPARE(contents(path), original);
}

// Written out instead of using QTEST_MAIN, because this program is also the child that writes the
// TIFF. The option is handled before QApplication exists, so the child needs no display, and argc
// > 2 guarantees that the path is there.
int main(int argc, char **argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--write-tiff") == 0)
        return runTiffChild(argv[2]);
    QApplication app(argc, argv);
    TestSaveQuestions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savequestions.moc"
