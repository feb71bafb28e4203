// Copies of modified documents for recovery, and the offer at the next start: an AutoSaver and a
// RecoveryOffer on a document area of their own, with a recovery folder in a temporary folder.

#include "AppTestSupport.h"
#include "AutoSaver.h"
#include "DocumentArea.h"
#include "Fixtures.h"
#include "JobRunner.h"
#include "PaintWidget.h"
#include "RecoveryDialog.h"
#include "RecoveryOffer.h"
#include "RecoveryStore.h"

#include <QDialogButtonBox>
#include <QDirIterator>
#include <QImageReader>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

namespace {

// The area wraps each canvas in a subwindow, which becomes its parent. A canvas without such a
// parent gives null.
QMdiSubWindow *windowOf(PaintWidget *canvas)
{
    return qobject_cast<QMdiSubWindow *>(canvas->parentWidget());
}

// One editor's document area and its saver, without the rest of the main window.
struct Editor
{
    // Editors and stores given the same `root` share one recovery folder, which is how tests let
    // one editor find what another left.
    explicit Editor(const QString &root)
        : area(new QMdiArea(&window)), documents(area, &window, &jobs), saver(&documents, root)
    {
        window.resize(600, 400);
    }

    // A document added as Open adds it, then changed to `color`.
    PaintWidget *changedDocument(const QString &path, QColor color)
    {
        // The path is only a label here: no file is read from it, so it need not exist. The image
        // is replaced after the document was added, which makes it a change to an open document
        // and one step that undo() can take back.
        auto *canvas = new PaintWidget(filled(QSize(60, 40), Qt::white, QImage::Format_ARGB32),
                                       path, QString());
        documents.addDocument(canvas);
        canvas->setImage(filled(QSize(60, 40), color, QImage::Format_ARGB32));
        return canvas;
    }

    // The order matters: each member is built from the ones above it, and destruction runs
    // backwards, so the saver goes while the documents and the job runner still exist.
    QWidget window;
    QMdiArea *area;
    JobRunner jobs;
    DocumentArea documents;
    AutoSaver saver;
};

// Copies an editor that ended left behind: written, then given up as a logout leaves them.
void leaveCopies(const QString &root, const QVector<QPair<QString, QColor>> &documents)
{
    // The store ends with this function, and its files stay for a later claimAbandoned(). A failed
    // QVERIFY leaves only this helper; the calling test goes on with the failure recorded.
    RecoveryStore store(root);
    QVERIFY(store.open());
    for (const auto &[path, color] : documents)
        QVERIFY(
            store.write(store.newId(), filled(QSize(60, 40), color, QImage::Format_ARGB32), path));
}

// Claims what the next start would be offered, counts it and gives it back, so the count does not
// use the copies up. Copies held by an editor that is still running are not counted.
int copiesLeftForTheNextStart(const QString &root)
{
    RecoveryStore next(root);
    const int count = next.claimAbandoned().size();
    next.releaseClaimed();
    return count;
}

// Answers the recovery dialog: `uncheck` rows are unchecked, then `button` is pressed (empty:
// the dialog is closed undecided).
void answerRecovery(const QString &button, QVector<int> uncheck = {})
{
    // Runs only when the dialog appears, after this function has returned, so the button and the
    // rows are captured by value.
    answerNextDialog<RecoveryDialog>([button, uncheck](RecoveryDialog *dialog) {
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listDocuments"));
        for (int row : uncheck)
            list->item(row)->setCheckState(Qt::Unchecked);
        if (button.isEmpty()) {
            dialog->reject();
            return;
        }
        // The texts are compared with their mnemonic marker, so callers pass "&Recover" and not
        // "Recover". If no text matches, nothing is pressed.
        for (QAbstractButton *candidate :
             dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->buttons())
            if (candidate->text() == button)
                candidate->click();
    });
}

QStringList openPaths(const Editor &editor)
{
    QStringList paths;
    for (QMdiSubWindow *window : editor.area->subWindowList())
        paths << DocumentArea::documentPath(window);
    // Sorting makes the result independent of the order in which documents open; an untitled one
    // has an empty path and comes first.
    paths.sort();
    return paths;
}

} // namespace

// Tests the saver and the offer through what they leave in a shared folder: one store or editor
// writes copies, and another, on the same `root`, claims or is offered them. Writing and
// recovering can go on after a call returns, so tests wait for the worker or poll before they read
// the folder.
class TestRecovery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void changedDocumentsAreCopiedWithTheirPath();
    void copyGoesWhenTheDocumentNeedsNoneAnyMore_data();
    void copyGoesWhenTheDocumentNeedsNoneAnyMore();
    void intervalCopiesUnasked();
    void preservedCopiesOutliveTheirDocuments();
    void finishLeavesNoCopy();
    void failureIsReportedOnce();

    void recoveredDocumentIsModifiedAndSavesToItsFile();
    void answersDecideWhatOpensAndWhatStays_data();
    void answersDecideWhatOpensAndWhatStays();
    void unreadableCopyIsKeptForTheNextStart();
    void nothingLeftAsksNothing();
    void refusedFolderIsSaidOnceAndLeftAlone();

private:
    QTemporaryDir settingsFolder;
    // New for each test: assigning the next folder in init() deletes the one before it. The
    // editors are locals of the tests and are gone by then.
    std::unique_ptr<QTemporaryDir> root;
};

void TestRecovery::initTestCase()
{
    QVERIFY(settingsFolder.isValid());
    useTemporarySettings(settingsFolder, QStringLiteral("tst_recovery"));
}

void TestRecovery::init()
{
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
}

void TestRecovery::changedDocumentsAreCopiedWithTheirPath()
{
    Editor editor(root->path());
    editor.changedDocument(QStringLiteral("/pictures/changed.png"), Qt::blue);
    // This document is open but unchanged, so the single entry below has to be the other one.
    editor.documents.addDocument(new PaintWidget(
        filled(QSize(60, 40), Qt::red, QImage::Format_ARGB32), "/pictures/same.png", QString()));
    editor.saver.saveChanged();
    editor.saver.waitForWorker();

    const QVector<RecoveryStore::Entry> entries = editor.saver.store()->entries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().documentPath, QStringLiteral("/pictures/changed.png"));
    QCOMPARE(QImageReader(entries.first().imagePath).read().pixelColor(5, 5), QColor(Qt::blue));

    // Nothing changed since: the next round writes nothing.
    QVERIFY(QFile::remove(entries.first().imagePath));
    // With the image deleted by hand, a copy written needlessly in this round would show up as an
    // entry again.
    editor.saver.saveChanged();
    editor.saver.waitForWorker();
    QVERIFY(editor.saver.store()->entries().isEmpty());
}

void TestRecovery::copyGoesWhenTheDocumentNeedsNoneAnyMore_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("saved") << "saved";
    // The undone row, like the saved one, keeps its document open; in the closed row the document
    // itself goes.
    QTest::newRow("undone to the saved state") << "undone";
    QTest::newRow("closed without saving") << "closed";
}

void TestRecovery::copyGoesWhenTheDocumentNeedsNoneAnyMore()
{
    QFETCH(QString, how);
    Editor editor(root->path());
    PaintWidget *canvas = editor.changedDocument(QStringLiteral("/pictures/a.png"), Qt::green);
    editor.saver.saveChanged();
    editor.saver.waitForWorker();
    QCOMPARE(editor.saver.store()->entries().size(), 1);

    if (how == QLatin1String("saved")) {
        // No picture file is written: only the canvas's saved mark is set, and that alone has to
        // make the copy go.
        canvas->markSaved(canvas->savedStateId());
    } else if (how == QLatin1String("undone")) {
        // One step back takes away the single change made by changedDocument() and returns to the
        // image as it was opened.
        canvas->undo();
    } else {
        answerNextDialog<QMessageBox>(
            [](QMessageBox *box) { box->button(QMessageBox::Discard)->click(); });
        QVERIFY(!editor.documents.closeDocument(windowOf(canvas)));
        // No event loop runs here, so deferred deletes have to be carried out by hand; otherwise
        // the closed window could still be in the list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(editor.area->subWindowList().isEmpty());
    }
    editor.saver.waitForWorker();
    QVERIFY(editor.saver.store()->entries().isEmpty());
}

void TestRecovery::intervalCopiesUnasked()
{
    Editor editor(root->path());
    // An interval of 0 means no copies on a timer, and a new saver starts with it. That is why the
    // other tests call saveChanged() themselves.
    QCOMPARE(editor.saver.intervalSeconds(), 0);
    editor.saver.setIntervalSeconds(1);
    QCOMPARE(editor.saver.intervalSeconds(), 1);
    editor.changedDocument(QString(), Qt::yellow);
    // Nobody calls saveChanged() here, so the entry can come only from the timer. The macro runs
    // the event loop that the timer needs, and ten seconds leave room for a slow machine around
    // the interval of one.
    QTRY_COMPARE_WITH_TIMEOUT(editor.saver.store()->entries().size(), 1, 10000);
    editor.saver.setIntervalSeconds(0);
    QCOMPARE(editor.saver.intervalSeconds(), 0);
}

void TestRecovery::preservedCopiesOutliveTheirDocuments()
{
    const QString path = QStringLiteral("/pictures/logout.png");
    {
        Editor editor(root->path());
        PaintWidget *canvas = editor.changedDocument(path, Qt::cyan);
        editor.saver.saveChanged();
        // Changed again while the first copy may still be on its way.
        canvas->setImage(filled(QSize(60, 40), Qt::magenta, QImage::Format_ARGB32));
        // There is no wait for the worker after this call: once it returns, the copy has to be in
        // the folder with the latest image, magenta and not cyan.
        editor.saver.preserve();
        QCOMPARE(editor.saver.store()->entries().size(), 1);
        // The windows go as the program ends; their copies stay, and later changes are not copied.
        canvas->setImage(filled(QSize(60, 40), Qt::black, QImage::Format_ARGB32));
        // The canvas is a child of its window and goes with it, so it must not be used after this.
        delete windowOf(canvas);
        editor.saver.saveChanged();
        editor.saver.waitForWorker();
    }
    // Claimed only after the editor's block has ended, since the copies of a running editor are
    // not up for claiming. Two saved states of one document leave one entry.
    RecoveryStore next(root->path());
    const QVector<RecoveryStore::Entry> left = next.claimAbandoned();
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().documentPath, path);
    QCOMPARE(QImageReader(left.first().imagePath).read().pixelColor(0, 0), QColor(Qt::magenta));
}

void TestRecovery::finishLeavesNoCopy()
{
    Editor editor(root->path());
    editor.changedDocument(QString(), Qt::red);
    editor.saver.saveChanged();
    // Called without waiting for the worker, so a copy still being written has to be gone as well.
    editor.saver.finish();
    // Looks at the folder itself and not at the store's entries, so a leftover subfolder would
    // fail the test too.
    QCOMPARE(QDir(root->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestRecovery::failureIsReportedOnce()
{
    // The recovery folder's place is taken by a file.
    const QString blocked = root->filePath(QStringLiteral("file"));
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // A folder cannot be made below a plain file, so each attempt to write a copy here has to
    // fail.
    Editor editor(blocked + QStringLiteral("/recovery"));
    QSignalSpy failures(&editor.saver, &AutoSaver::failed);
    PaintWidget *canvas = editor.changedDocument(QString(), Qt::red);
    editor.saver.saveChanged();
    // Another colour makes the document changed again, so the second round has something to copy
    // and could report a second failure.
    canvas->setImage(filled(QSize(60, 40), Qt::blue, QImage::Format_ARGB32));
    editor.saver.saveChanged();
    editor.saver.waitForWorker();
    // Delivers signals that may still be queued from the worker; without it a second report could
    // go uncounted.
    QCoreApplication::processEvents();
    QCOMPARE(failures.count(), 1);
    QVERIFY(!failures.first().first().toString().isEmpty());
}

void TestRecovery::recoveredDocumentIsModifiedAndSavesToItsFile()
{
    QTemporaryDir pictures;
    const QString path = pictures.filePath(QStringLiteral("holiday.png"));
    QVERIFY(filled(QSize(60, 40), Qt::white, QImage::Format_ARGB32).save(path));
    // The file is white and its copy dark green, so one pixel tells which of the two was opened
    // and, later, whether the save reached the file.
    leaveCopies(root->path(), {{path, Qt::darkGreen}});

    Editor editor(root->path());
    answerRecovery(QStringLiteral("&Recover"));
    (new RecoveryOffer(&editor.saver, &editor.documents, &editor.jobs, &editor.window))->run();
    // The document may open after run() has returned, so the count is polled.
    QTRY_COMPARE(editor.area->subWindowList().size(), 1);

    QMdiSubWindow *window = editor.area->subWindowList().first();
    auto *canvas = qobject_cast<PaintWidget *>(window->widget());
    QCOMPARE(DocumentArea::documentPath(window), path);
    QVERIFY(window->isWindowModified());
    QVERIFY(canvas->isModified());
    // The recovered image is the first state of the canvas: it counts as modified although there
    // is no step to undo.
    QVERIFY(!canvas->canUndo());
    QCOMPARE(canvas->image().pixelColor(3, 3), QColor(Qt::darkGreen));
    // The copy is this editor's now, and no other editor is offered it.
    QTRY_COMPARE(editor.saver.store()->entries().size(), 1);
    QCOMPARE(copiesLeftForTheNextStart(root->path()), 0);

    editor.area->setActiveSubWindow(window);
    QVERIFY(editor.documents.save());
    // Polled because the save may end later; the file is read only once the modified mark has
    // gone.
    QTRY_VERIFY(!window->isWindowModified());
    QCOMPARE(QImageReader(path).read().pixelColor(3, 3), QColor(Qt::darkGreen));
    editor.saver.waitForWorker();
    QVERIFY(editor.saver.store()->entries().isEmpty());
}

void TestRecovery::answersDecideWhatOpensAndWhatStays_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QVector<int>>("unchecked");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<int>("left");
    // In the sorted order of openPaths(), where the empty path of the untitled document comes
    // first.
    const QStringList both = {QString(), QStringLiteral("/pictures/b.png")};
    QTest::newRow("recover both") << "&Recover" << QVector<int>() << both << 0;
    // Row 0 is the untitled document, so only b.png opens. Nothing is left afterwards: unchecking
    // a row while recovering gives its copy up.
    QTest::newRow("recover the checked one")
        << "&Recover" << QVector<int>{0} << QStringList{both.at(1)} << 0;
    QTest::newRow("discard") << "&Discard" << QVector<int>() << QStringList() << 0;
    // Closing the dialog decides nothing, so both copies have to be there for the next start.
    QTest::newRow("closed undecided") << "" << QVector<int>() << QStringList() << 2;
}

void TestRecovery::answersDecideWhatOpensAndWhatStays()
{
    QFETCH(QString, button);
    QFETCH(QVector<int>, unchecked);
    QFETCH(QStringList, opened);
    QFETCH(int, left);
    // Listed oldest first: the untitled document, then b.png.
    leaveCopies(root->path(), {{QString(), Qt::red}});
    // A second call means a second store, so the offer has to gather copies of two ended editors
    // into one list.
    leaveCopies(root->path(), {{QStringLiteral("/pictures/b.png"), Qt::blue}});
    {
        // Written a minute apart, the untitled one first.
        RecoveryStore look(root->path());
        // Both copies were written moments apart, too close to rely on for the order. The untitled
        // one is set to 600 seconds ago and b.png to 540, so the untitled one is the older.
        const QDateTime first = QDateTime::currentDateTime().addSecs(-600);
        for (const RecoveryStore::Entry &entry : look.claimAbandoned()) {
            QFile image(entry.imagePath);
            // Setting the time needs an open file, and ReadWrite keeps its content where WriteOnly
            // alone would empty it.
            QVERIFY(image.open(QIODevice::ReadWrite));
            QVERIFY(image.setFileTime(entry.documentPath.isEmpty() ? first : first.addSecs(60),
                                      QFileDevice::FileModificationTime));
        }
    }

    // Created after the block above, because copies still claimed by `look` would not be offered.
    Editor editor(root->path());
    answerRecovery(button, unchecked);
    auto *offer = new RecoveryOffer(&editor.saver, &editor.documents, &editor.jobs, &editor.window);
    // The offer deletes itself when it is done, which sets this pointer to null. That marks the
    // end for each of the answers, including those that open nothing.
    QPointer<RecoveryOffer> running = offer;
    offer->run();
    QTRY_VERIFY(!running);
    QCOMPARE(openPaths(editor), opened);
    QCOMPARE(copiesLeftForTheNextStart(root->path()), left);
}

void TestRecovery::unreadableCopyIsKeptForTheNextStart()
{
    leaveCopies(root->path(), {{QStringLiteral("/pictures/broken.png"), Qt::red}});
    {
        RecoveryStore look(root->path());
        const QVector<RecoveryStore::Entry> entries = look.claimAbandoned();
        QCOMPARE(entries.size(), 1);
        QFile image(entries.first().imagePath);
        // Only the image is spoilt; the entry keeps its path, which the message is expected to
        // name.
        QVERIFY(image.open(QIODevice::WriteOnly | QIODevice::Truncate));
        image.write("not a picture");
    }
    Editor editor(root->path());
    answerRecovery(QStringLiteral("&Recover"));
    MessageBoxSeen seen;
    closeNextMessageBox(&seen);
    auto *offer = new RecoveryOffer(&editor.saver, &editor.documents, &editor.jobs, &editor.window);
    QPointer<RecoveryOffer> running = offer;
    offer->run();
    QTRY_VERIFY(!running);
    QVERIFY(seen.shown);
    QVERIFY(seen.text.contains(QStringLiteral("broken.png")));
    QVERIFY(editor.area->subWindowList().isEmpty());
    // Counted while the editor still runs, so it must have given the copy back and not just kept
    // it for itself.
    QCOMPARE(copiesLeftForTheNextStart(root->path()), 1);
}

void TestRecovery::nothingLeftAsksNothing()
{
    // A running editor's copies are not left behind.
    Editor running(root->path());
    running.changedDocument(QString(), Qt::red);
    running.saver.saveChanged();
    running.saver.waitForWorker();

    // Shares the folder with `running`, which is still alive and holds its copy, so there is
    // nothing to offer.
    Editor editor(root->path());
    // Shared with the answer, which may outlive this test because the dialog it waits for is not
    // expected to come.
    auto asked = std::make_shared<bool>(false);
    answerNextDialog<RecoveryDialog>([asked](RecoveryDialog *dialog) {
        *asked = true;
        dialog->reject();
    });
    (new RecoveryOffer(&editor.saver, &editor.documents, &editor.jobs, &editor.window))->run();
    QVERIFY(!*asked);
    QCOMPARE(running.saver.store()->entries().size(), 1);
}

// A recovery folder that is a link to another folder: the start says so, once for the session,
// the copies of the documents are not kept, and nothing in the other folder changes.
void TestRecovery::refusedFolderIsSaidOnceAndLeftAlone()
{
    const QString elsewhere = root->filePath(QStringLiteral("elsewhere"));
    // The other folder holds a copy that could be offered, so a dialog would show that the link
    // had been followed.
    leaveCopies(elsewhere, {{QStringLiteral("/pictures/a.png"), Qt::red}});
    const QString link = root->filePath(QStringLiteral("recovery"));
    QVERIFY(QFile::link(elsewhere, link));
    QStringList before;
    QDirIterator it(elsewhere, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        before << it.next();
    // The iterator promises no order, so both listings are sorted before they are compared.
    before.sort();
    QVERIFY(!before.isEmpty());

    Editor editor(link);
    QSignalSpy failures(&editor.saver, &AutoSaver::failed);
    auto asked = std::make_shared<bool>(false);
    answerNextDialog<RecoveryDialog>([asked](RecoveryDialog *dialog) {
        *asked = true;
        dialog->reject();
    });
    // Has to be set before run(). Qt Test fails the test if the announced warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "^Documents are not kept for recovery: .*link")));
    (new RecoveryOffer(&editor.saver, &editor.documents, &editor.jobs, &editor.window))->run();
    QVERIFY(!*asked);
    // Counted before any document is changed, so the report comes from the start and not from an
    // attempt to copy.
    QCOMPARE(failures.count(), 1);
    QVERIFY(failures.first().first().toString().contains(QStringLiteral("link")));

    PaintWidget *canvas = editor.changedDocument(QString(), Qt::red);
    editor.saver.saveChanged();
    canvas->setImage(filled(QSize(60, 40), Qt::blue, QImage::Format_ARGB32));
    editor.saver.saveChanged();
    editor.saver.waitForWorker();
    QCoreApplication::processEvents();
    // Still the report from the start: two rounds with a changed document have added none.
    QCOMPARE(failures.count(), 1);
    QVERIFY(editor.saver.store()->entries().isEmpty());

    QStringList after;
    QDirIterator again(elsewhere, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (again.hasNext())
        after << again.next();
    after.sort();
    QCOMPARE(after, before);
    // The link has to remain a link and not be replaced by a folder of the same name.
    QVERIFY(QFileInfo(link).isSymLink());
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
