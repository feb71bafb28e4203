// Where the Open and Save As dialogs start.

#include "AppTestSupport.h"
#include "Fixtures.h"
#include "FormatOptionsDialog.h"
#include "MainWindow.h"
#include "PaintWidget.h"
#include "StartFolder.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>

// Tests the choice of folder in two ways: directly, by passing paths to StartFolder::forDocument,
// and through the Open and Save As actions of a real MainWindow. The temporary root and the
// Pictures folder are prepared once and shared, while the window and the remembered folder start
// anew for each row. Folders made by one row stay for later ones, so a name that must be missing
// may not be created anywhere in this class. Wherever a dialog is expected, its handler is
// registered before the call that shows it.
class TestStartFolder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chosenFolder_data();
    void chosenFolder();
    void dialogsStartThere_data();
    void dialogsStartThere();

private:
    QString picture(const QString &folder);
    // The folder the dialog opened by `command` starts in; the dialog is cancelled.
    QString dialogFolder(QAction *command);

    QTemporaryDir settingsFolder;
    QTemporaryDir root;
    // Absolute path of the Pictures folder, set in initTestCase and expected wherever neither a
    // document nor a last folder applies.
    QString pictures;
    MainWindow *window = nullptr;
};

void TestStartFolder::initTestCase()
{
    useTemporarySettings(settingsFolder, QStringLiteral("tst_startfolder"));
    // A Pictures folder of the test's own, under a name that only the user's folder settings give.
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("config")));
    pictures = root.filePath(QStringLiteral("Meine Bilder"));
    QVERIFY(QDir().mkpath(pictures));
    QFile dirs(root.filePath(QStringLiteral("config/user-dirs.dirs")));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_PICTURES_DIR=\"" + pictures.toUtf8() + "\"\n");
    // Closing writes the buffered line to disk, which has to happen before QStandardPaths reads
    // the file below.
    dirs.close();
    // QStandardPaths looks for user-dirs.dirs in this folder, so the account running the test has
    // no say in the result.
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    // Checks the setup itself; otherwise the rows that expect Pictures would fail later for an
    // unrelated reason.
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), pictures);
}

void TestStartFolder::init()
{
    // Runs before each row, so a folder remembered by an earlier row cannot spoil a first start.
    QSettings().remove(QStringLiteral("LastFolder"));
    window = new MainWindow;
    window->show();
}

void TestStartFolder::cleanup()
{
    for (QMdiSubWindow *sub : window->findChildren<QMdiSubWindow *>())
        sub->setWindowModified(false);
    delete window;
    window = nullptr;
}

QString TestStartFolder::picture(const QString &folder)
{
    const QString dir = root.filePath(folder);
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/picture.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    image.save(path);
    return path;
}

// All paths are relative to root. An empty document or last means there is none, and an expected
// value of "Pictures" stands for the pictures field, not for a folder below root.
void TestStartFolder::chosenFolder_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the document's folder first") << "a/picture.png"
                                                 << "b"
                                                 << "a";
    QTest::newRow("the last folder for an unsaved document") << ""
                                                             << "b"
                                                             << "b";
    QTest::newRow("the last folder when the document's is gone") << "gone/picture.png"
                                                                 << "b"
                                                                 << "b";
    QTest::newRow("Pictures on a first start") << ""
                                               << ""
                                               << "Pictures";
    QTest::newRow("Pictures when the last folder is gone") << ""
                                                           << "gone"
                                                           << "Pictures";
}

void TestStartFolder::chosenFolder()
{
    QFETCH(QString, document);
    QFETCH(QString, last);
    QFETCH(QString, expected);
    QDir(root.path()).mkpath(QStringLiteral("a"));
    QDir(root.path()).mkpath(QStringLiteral("b"));
    // Only the folder of the remembered path matters: earlier.png is never created. With document
    // "gone/picture.png" and last "b", root/b/earlier.png is remembered and forDocument has to
    // return root/b.
    if (!last.isEmpty())
        StartFolder::remember(root.filePath(last) + QStringLiteral("/earlier.png"));
    const QString documentPath = document.isEmpty() ? QString() : root.filePath(document);
    const QString wanted =
        expected == QLatin1String("Pictures") ? pictures : root.filePath(expected);
    QCOMPARE(StartFolder::forDocument(documentPath), wanted);
}

void TestStartFolder::dialogsStartThere_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Open") << "actionOpen";
    QTest::newRow("Save As") << "actionSave_As";
}

QString TestStartFolder::dialogFolder(QAction *command)
{
    // Stays in place if no dialog appears, so the caller's comparison fails with a telling value.
    QString folder = QStringLiteral("<no dialog>");
    // The lambda writes to a local variable by reference, so it has to run before this method
    // returns, that is, during trigger().
    answerNextDialog<QFileDialog>([&folder](QFileDialog *dialog) {
        folder = dialog->directory().absolutePath();
        dialog->reject();
    });
    command->trigger();
    return folder;
}

void TestStartFolder::dialogsStartThere()
{
    QFETCH(QString, command);
    auto *action = window->findChild<QAction *>(command);
    QVERIFY(action);
    auto *area = window->findChild<QMdiArea *>();

    // An untitled document on a first start: Pictures.
    window->addDocument(new PaintWidget(QSize(10, 10)));
    QCOMPARE(dialogFolder(action), pictures);

    // A document opened from a folder: that folder, and it becomes the last one used.
    const QString first = picture(QStringLiteral("first"));
    QVERIFY(window->openFile(first));
    QCOMPARE(dialogFolder(action), root.filePath(QStringLiteral("first")));

    // Saved under a new name elsewhere: the folder of the new name.
    const QString saved = root.filePath(QStringLiteral("second/saved.png"));
    QDir().mkpath(QFileInfo(saved).path());
    QFile::remove(saved); // left by the other row; replacing it would ask first
    // Two dialogs follow each other here. The handler for the format options is registered only
    // once the file name is chosen, so it cannot be used up by the file dialog.
    answerNextDialog<QFileDialog>([saved](QFileDialog *dialog) {
        chooseInFileDialog(dialog, saved);
        // PNG's compression level, as it was.
        answerNextDialog<FormatOptionsDialog>(
            [](FormatOptionsDialog *options) { options->accept(); });
    });
    QVERIFY(window->saveAs());
    QCOMPARE(dialogFolder(action), root.filePath(QStringLiteral("second")));

    // Back to the untitled document: the last folder used.
    area->setActiveSubWindow(area->subWindowList().first());
    QCOMPARE(dialogFolder(action), root.filePath(QStringLiteral("second")));
}

QTEST_MAIN(TestStartFolder)
#include "tst_startfolder.moc"
