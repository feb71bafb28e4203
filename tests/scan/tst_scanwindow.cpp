// The scanning commands of the main window: Select source, Acquire image and Scan, end to end.

#include "scan/ScanTestSupport.h"

#include "MainWindow.h"
#include "PaintWidget.h"
#include "ProgressPanel.h"
#include "QProgressIndicator.h"
#include "ScanDevicesDialog.h"
#include "ScanManager.h"
#include "ScanSession.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

// Records each run's words in `log`, "|"-separated; lists two sources; a scan copies the given
// picture.
QByteArray fakeScanner(const QString &log, const QString &picture)
{
    // The second word selects the branch: "lds" in "cdsm lds q", and "cds2", matched by cds*, in
    // "cdsm cds2 scan q". The copy goes to a relative name, so it lands in whatever folder the
    // helper is run in. The contents may be of another format than the .bmp name says.
    return "line=\"\"; for a in \"$@\"; do line=\"$line$a|\"; done; echo \"$line\" >> " +
           shellQuoted(log) +
           "\n"
           "case \"$2\" in\n"
           "lds) printf '1:Flatbed\\n2:Sheet feeder\\n' ;;\n"
           "cds*) cp " +
           shellQuoted(picture) +
           " FROM_SCANNER.bmp ;;\n"
           "esac";
}

struct Fixture
{
    explicit Fixture(const QByteArray &testConf = QByteArray()) : sandbox(testConf)
    {
        // The tests ask whether indicators and panels are visible, and a child widget is visible
        // only if its window is shown.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        mdiArea = window.findChild<QMdiArea *>("mdiArea");
    }

    // Goes through the real menu and toolbar actions, found by object name; a name that is not
    // found fails the test and is printed.
    void trigger(const char *actionName)
    {
        auto *action = window.findChild<QAction *>(actionName);
        QVERIFY2(action, actionName);
        action->trigger();
    }

    // The source dialog, when it comes, picks the given row and answers OK or Cancel.
    void answerSourceDialog(int row, bool ok)
    {
        // The handler outlives this call and answers each later source dialog too, until another
        // one replaces it; row and ok are therefore captured by value.
        watcher.onOtherDialog = [this, row, ok](QWidget *widget) {
            auto *dialog = qobject_cast<ScanDevicesDialog *>(widget);
            // Other windows passed to the handler are left alone and not counted.
            if (!dialog)
                return;
            auto *list = dialog->findChild<QListWidget *>("listWidget");
            offered.clear();
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            // The row is selected before Cancel as well, which lets a test prove that a selection
            // given up this way has no effect.
            list->setCurrentRow(row);
            auto *buttons = dialog->findChild<QDialogButtonBox *>("buttonBox");
            buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            // Counted last, so a test that waits for the count finds the offered list filled and
            // the button already pressed.
            ++dialogsAnswered;
        };
    }

    // The indicator is a widget inside the canvas's graphics scene, so it has to be looked up
    // through its proxy item. Gives null if the scene has no proxy, or if the first one found
    // holds another kind of widget.
    QProgressIndicator *indicator(PaintWidget *canvas)
    {
        const QList<QGraphicsItem *> items = canvas->scene()->items();
        for (QGraphicsItem *item : items) {
            if (auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(item))
                return qobject_cast<QProgressIndicator *>(proxy->widget());
        }
        return nullptr;
    }

    // A stand-in scanner whose scans give a 30 x 20 picture of the given colour.
    QByteArray scannerOf(Qt::GlobalColor colour)
    {
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(colour);
        // One fixed file, overwritten by each call. The script copies it when the scan runs, so a
        // second call also changes what an earlier script would deliver.
        const QString path = sandbox.workFile("picture.png");
        picture.save(path, "PNG");
        return fakeScanner(sandbox.workFile("runs.txt"), path);
    }

    ScanSession *session() const { return window.findChild<ScanSession *>(); }
    // The session is idle and the helper's process, which goes only once its end is handled, is
    // gone.
    bool runIsOver() const
    {
        return !session()->isBusy() && session()->findChildren<QProcess *>().isEmpty();
    }
    ProgressPanel *scanProgress() const
    {
        return window.findChild<ProgressPanel *>("scanProgress");
    }

    // One line per run of a fakeScanner script, oldest first; trimming drops the last newline so
    // that the text can be compared directly.
    QString runs() const
    {
        return QString(ScanSandbox::readFile(sandbox.workFile("runs.txt"))).trimmed();
    }

    // Members are built in this order and destroyed in reverse: the sandbox and the watcher are in
    // place before the window is made and are still there while it closes.
    ScanSandbox sandbox;
    DialogWatcher watcher;
    MainWindow window;
    QMdiArea *mdiArea = nullptr;
    // Texts of the last source dialog answered; refilled each time.
    QStringList offered;
    int dialogsAnswered = 0;
};

} // namespace

// Each test makes its own Fixture, so windows, chosen sources and recorded messages do not carry
// over.
class TestScanWindow : public QObject
{
    Q_OBJECT
private slots:
    void selectSecondSourceAndScan();
    void cancelKeepsTheChosenSource();
    void scanToolbarCommandAcquires();
    void missingHelper();
    void listingShowsItsBusyIndicatorAndAnEmptyListSaysSo();
    void unreadableResultRemovesTheBlankPage_data();
    void unreadableResultRemovesTheBlankPage();
    void damagedScanIsPlacedWithAWarning();
    void stoppedHelperRemovesTheBlankPage_data();
    void stoppedHelperRemovesTheBlankPage();
    void userFileBesideTheEditorSurvives_data();
    void userFileBesideTheEditorSurvives();
    void cancelStopsTheScan();
    void longSourceListIsCut();
    void secondRunIsRefusedWhileOneIsGoing();
    void scanLandsOnItsPageWhateverIsActive();
};

void TestScanWindow::selectSecondSourceAndScan()
{
    Fixture f;
    // Installed before the command, because the dialog opens by itself once the listing is done.
    f.answerSourceDialog(1, true);
    f.trigger("actionSelect_device");
    QTRY_COMPARE(f.dialogsAnswered, 1);
    QCOMPARE(f.offered, (QStringList{"1:Noname frontend-tester (test:0)",
                                     "2:Noname frontend-tester (test:1)"}));

    f.trigger("actionAcquire_image");
    // The page is opened at once, before the scanner has delivered anything, and the picture
    // replaces its contents later.
    QCOMPARE(f.mdiArea->subWindowList().size(), 1);
    PaintWidget *canvas = f.window.activeCanvas();
    QVERIFY(canvas);
    QProgressIndicator *indicator = f.indicator(canvas);
    QVERIFY(indicator && indicator->isAnimated() && indicator->isVisible());

    // The test backend's page, 80 x 100 mm at 150 dpi, solid black.
    QTRY_COMPARE(canvas->image().size(), QSize(472, 590));
    QCOMPARE(canvas->image().pixel(100, 100), qRgb(0, 0, 0));
    QVERIFY(!indicator->isAnimated());
    QVERIFY(!indicator->isVisible());
    // Placing the scan is an undoable step.
    QVERIFY(canvas->canUndo());
    QVERIFY(!QFileInfo::exists(f.sandbox.workFile("FROM_SCANNER.bmp")));
    // A successful scan says nothing.
    QTRY_VERIFY(f.watcher.messageBoxes.isEmpty() && f.watcher.errorMessages.isEmpty());
}

// Chooses the second source, then opens the dialog again, selects the first and cancels. The scan
// that follows must still ask for source 2.
void TestScanWindow::cancelKeepsTheChosenSource()
{
    Fixture f;
    // A PNG under the result's name: the format is recognised from the contents.
    f.sandbox.useFakeHelper(f.scannerOf(Qt::red));

    f.answerSourceDialog(1, true);
    f.trigger("actionSelect_device");
    QTRY_COMPARE(f.dialogsAnswered, 1);
    QCOMPARE(f.offered, (QStringList{"1:Flatbed", "2:Sheet feeder"}));
    // The run has ended by the time its dialog is answered.
    f.answerSourceDialog(0, false);
    f.trigger("actionSelect_device");
    QTRY_COMPARE(f.dialogsAnswered, 2);

    f.trigger("actionAcquire_image");
    PaintWidget *canvas = f.window.activeCanvas();
    QTRY_COMPARE(canvas->image().size(), QSize(30, 20));
    QCOMPARE(canvas->image().pixel(5, 5), qRgb(255, 0, 0));
    // Two listings and one scan: the cancelled dialog cost a run of the helper but left "cds2" in
    // place.
    QCOMPARE(f.runs(), QString("cdsm|lds|q|\ncdsm|lds|q|\ncdsm|cds2|scan|q|"));
    QVERIFY(!QFileInfo::exists(f.sandbox.workFile("FROM_SCANNER.bmp")));
}

// No source has been chosen here, so the command also has to work with the initial one.
void TestScanWindow::scanToolbarCommandAcquires()
{
    Fixture f;
    f.trigger("actionScan");
    QCOMPARE(f.mdiArea->subWindowList().size(), 1);
    QTRY_COMPARE(f.window.activeCanvas()->image().size(), QSize(472, 590));
}

void TestScanWindow::missingHelper()
{
    Fixture f;
    f.sandbox.hideHelper();
    f.trigger("actionAcquire_image");
    QTRY_COMPARE(f.watcher.messageBoxes.size(), 1);
    // The watcher records a message box as its title and text joined by a bar; the details are
    // kept in a separate list.
    QCOMPARE(f.watcher.messageBoxes.first(),
             QStringLiteral("Error|Scanning is not available on this computer."));
    QVERIFY(f.watcher.messageDetails.first().contains("ScanImage.exe"));
    // The page made for the scan goes with it.
    QTRY_VERIFY(f.mdiArea->subWindowList().isEmpty());

    // Select source says so too, and the next run is not blocked.
    f.trigger("actionSelect_device");
    QTRY_COMPARE(f.watcher.messageBoxes.size(), 2);
    QVERIFY(f.watcher.messageDetails.last().contains("ScanImage.exe"));
    // Without a helper there is no listing, so the source dialog must not open at all.
    QCOMPARE(f.dialogsAnswered, 0);
}

void TestScanWindow::listingShowsItsBusyIndicatorAndAnEmptyListSaysSo()
{
    Fixture f;
    // The one second pause gives the busy bar time to appear and be checked. The script then ends
    // normally with nothing on standard output.
    f.sandbox.useFakeHelper("sleep 1; echo 'no devices attached' >&2");
    f.trigger("actionSelect_device");
    // The bar turns while the list is being made.
    QTRY_VERIFY(f.scanProgress()->isVisible());
    auto *bar = f.scanProgress()->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    QVERIFY(bar && bar->isVisible());
    // A maximum of 0 is how QProgressBar shows that it is busy without a known length.
    QCOMPARE(bar->maximum(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(f.watcher.messageBoxes.size(), 1, 5000);
    QVERIFY2(f.watcher.messageBoxes.first().startsWith("Select Source|No scanner was found."),
             qPrintable(f.watcher.messageBoxes.first()));
    // The helper's own error text is passed on in the details, where it may explain why no scanner
    // was found.
    QVERIFY(f.watcher.messageDetails.first().contains("no devices attached"));
    // No empty list to choose from.
    QCOMPARE(f.dialogsAnswered, 0);
    QVERIFY(!f.scanProgress()->isVisible());
}

// In these rows the helper ends but leaves nothing usable. A row with a test configuration uses
// the sandbox's own helper; the others use a script that puts the wrong thing under the result's
// name.
void TestScanWindow::unreadableResultRemovesTheBlankPage_data()
{
    QTest::addColumn<QByteArray>("testConf");
    QTest::addColumn<QByteArray>("fakeHelper");
    QTest::addColumn<QString>("helperErrors");
    QTest::addColumn<QString>("reason");
    // The real helper over a scanner that jams: no file, a message on standard error.
    QTest::newRow("no file") << QByteArray("read-status-code \"SANE_STATUS_JAMMED\"\n")
                             << QByteArray() << "jammed"
                             << "left no picture";
    QTest::newRow("not a picture")
        << QByteArray() << QByteArray("echo 'not a picture' > FROM_SCANNER.bmp") << QString()
        << QString();
    // Read as it was named, a FIFO without a writer would hold the editor for good.
    QTest::newRow("FIFO") << QByteArray() << QByteArray("mkfifo FROM_SCANNER.bmp") << QString()
                          << "not a regular file";
    QTest::newRow("folder") << QByteArray() << QByteArray("mkdir FROM_SCANNER.bmp") << QString()
                            << "not a regular file";
}

void TestScanWindow::unreadableResultRemovesTheBlankPage()
{
    QFETCH(QByteArray, testConf);
    QFETCH(QByteArray, fakeHelper);
    QFETCH(QString, helperErrors);
    QFETCH(QString, reason);
    Fixture f(testConf);
    if (!fakeHelper.isEmpty())
        f.sandbox.useFakeHelper(fakeHelper);
    f.trigger("actionAcquire_image");
    // A backend that hangs while cancelling the failed scan is cut short after five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(f.watcher.messageBoxes.size(), 1, 15000);
    QVERIFY2(f.watcher.messageBoxes.first().startsWith("Error|The scan gave no picture"),
             qPrintable(f.watcher.messageBoxes.first()));
    // One message: the reason and the helper's own words are its details.
    QVERIFY2(f.watcher.messageDetails.first().contains(reason),
             qPrintable(f.watcher.messageDetails.first()));
    QVERIFY2(f.watcher.messageDetails.first().contains(helperErrors),
             qPrintable(f.watcher.messageDetails.first()));
    QCOMPARE(f.watcher.messageFormats.first(), Qt::PlainText);
    // A second message would come from the end of the run or from closing the blank page; both
    // are over once the page has gone and the helper's process with it.
    QTRY_VERIFY_WITH_TIMEOUT(f.runIsOver() && f.mdiArea->subWindowList().isEmpty(), 30000);
    QCOMPARE(f.watcher.messageBoxes.size(), 1);
    QVERIFY(f.watcher.errorMessages.isEmpty());
    QTRY_VERIFY(f.mdiArea->subWindowList().isEmpty());
    QVERIFY(!f.session()->isBusy());
    QVERIFY(!f.scanProgress()->isActive());
}

void TestScanWindow::damagedScanIsPlacedWithAWarning()
{
    Fixture f;
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString whole = f.sandbox.workFile("whole.bmp");
    QVERIFY(picture.save(whole, "BMP"));
    // Half of it; a bitmap keeps its bottom rows first.
    const QByteArray half = QByteArray::number(QFileInfo(whole).size() / 2);
    f.sandbox.useFakeHelper("head -c " + half + " " + shellQuoted(whole) + " > FROM_SCANNER.bmp");
    f.trigger("actionAcquire_image");
    PaintWidget *canvas = f.window.activeCanvas();
    QTRY_COMPARE(f.watcher.messageBoxes.size(), 1);
    QVERIFY2(f.watcher.messageBoxes.first().startsWith("Warning|The scan is damaged"),
             qPrintable(f.watcher.messageBoxes.first()));
    // Unlike a refused result, a damaged one keeps its page, in full size and with the rows that
    // could be read.
    QCOMPARE(canvas->image().size(), QSize(30, 20));
    // Row 19 is the lowest of 20, and so among the rows stored first.
    QCOMPARE(canvas->image().pixel(0, 19), qRgb(0, 0, 255));
    // The warning does not stand in the way of undo: the user can still take the damaged picture
    // back.
    QVERIFY(canvas->canUndo());
}

void TestScanWindow::stoppedHelperRemovesTheBlankPage_data()
{
    QTest::addColumn<QByteArray>("fakeHelper");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("details");
    // The shell sends the signal to itself, so the process dies from it and is reported as a
    // crash, not as an exit code. The details then hold two paragraphs: what happened, and what
    // the helper wrote before.
    QTest::newRow("crash") << QByteArray("echo 'device busy' >&2; kill -SEGV $$")
                           << "Error|The scan failed: the scanner stopped before the picture "
                              "was finished."
                           << "The scanning helper ScanImage.exe stopped unexpectedly.\n\n"
                              "The scanning helper ScanImage.exe wrote:\ndevice busy";
    // exec, so that stopping the shell stops the sleep too.
    QTest::newRow("never ends") << QByteArray("exec sleep 1000")
                                << "Error|The scanner did not finish within 2 seconds, so the "
                                   "scan was stopped."
                                << "The scanning helper ScanImage.exe did not finish within 2 "
                                   "seconds and was stopped.";
}

void TestScanWindow::stoppedHelperRemovesTheBlankPage()
{
    QFETCH(QByteArray, fakeHelper);
    QFETCH(QString, message);
    QFETCH(QString, details);
    Fixture f;
    f.sandbox.useFakeHelper(fakeHelper);
    // 1500 ms appear as "2 seconds" in the expected texts, so the message shows whole seconds. The
    // crash row ends by itself and does not depend on this limit.
    f.session()->setTimeout(1500);
    f.trigger("actionAcquire_image");
    QTRY_COMPARE(f.watcher.messageBoxes.size(), 1);
    QCOMPARE(f.watcher.messageBoxes.first(), message);
    QCOMPARE(f.watcher.messageDetails.first(), details);
    QTRY_VERIFY(f.mdiArea->subWindowList().isEmpty());
    QTRY_VERIFY(!f.session()->isBusy());
}

// An invalid page size marks the rows where no picture comes and the page has to disappear.
void TestScanWindow::userFileBesideTheEditorSurvives_data()
{
    QTest::addColumn<QByteArray>("testConf");
    QTest::addColumn<QByteArray>("fakeHelper");
    QTest::addColumn<QSize>("pageSize");
    QTest::newRow("scan") << QByteArray() << QByteArray() << QSize(472, 590);
    // Without a picture the blank page goes.
    QTest::newRow("scan that fails")
        << QByteArray("read-status-code \"SANE_STATUS_JAMMED\"\n") << QByteArray() << QSize();
    QTest::newRow("helper that leaves nothing") << QByteArray() << QByteArray("true") << QSize();
}

void TestScanWindow::userFileBesideTheEditorSurvives()
{
    QFETCH(QByteArray, testConf);
    QFETCH(QByteArray, fakeHelper);
    QFETCH(QSize, pageSize);
    Fixture f(testConf);
    if (!fakeHelper.isEmpty())
        f.sandbox.useFakeHelper(fakeHelper);
    // A picture of the user's own in the editor's working folder, under the helper's name.
    QImage own(7, 7, QImage::Format_RGB32);
    own.fill(Qt::yellow);
    const QString ownPath = f.sandbox.workFile("FROM_SCANNER.bmp");
    // Saved before the scan starts, so a helper working in the editor's folder would overwrite it,
    // and a careless cleanup would delete it.
    QVERIFY(own.save(ownPath, "BMP"));
    const QByteArray ownBytes = ScanSandbox::readFile(ownPath);

    f.trigger("actionAcquire_image");
    // In the failing rows the page is deleted during the test. QPointer turns null then, where a
    // plain pointer would dangle.
    const QPointer<PaintWidget> canvas = f.window.activeCanvas();
    QTRY_VERIFY_WITH_TIMEOUT(!f.session()->isBusy(), 15000);
    if (pageSize.isValid())
        QCOMPARE(canvas->image().size(), pageSize);
    else
        QTRY_VERIFY(!canvas);
    // Compares the bytes, so a file replaced by another picture is noticed as well as a missing
    // one.
    QCOMPARE(ScanSandbox::readFile(ownPath), ownBytes);
}

void TestScanWindow::cancelStopsTheScan()
{
    Fixture f;
    f.sandbox.useFakeHelper("exec sleep 1000");
    f.trigger("actionAcquire_image");
    const QPointer<PaintWidget> canvas = f.window.activeCanvas();
    ProgressPanel *panel = f.scanProgress();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    QCOMPARE(panel->text(), QString("Scanning…"));
    panel->findChild<QPushButton *>("cancelButton")->click();

    QTRY_VERIFY(!f.session()->isBusy());
    QVERIFY(!panel->isVisible());
    // The page made for the scan goes, and the user asked for it: nothing to report.
    QTRY_VERIFY(!canvas);
    // Had the stopped helper's end called for a word, it would have come with its process.
    QTRY_VERIFY_WITH_TIMEOUT(f.runIsOver(), 30000);
    QVERIFY(f.watcher.messageBoxes.isEmpty());

    // The next scan goes ahead.
    f.sandbox.useFakeHelper(f.scannerOf(Qt::red));
    f.trigger("actionAcquire_image");
    QTRY_COMPARE(f.window.activeCanvas()->image().size(), QSize(30, 20));
}

// The script prints 1000 sources and the dialog is expected to offer the first 256.
void TestScanWindow::longSourceListIsCut()
{
    Fixture f;
    f.sandbox.useFakeHelper("i=1; while [ $i -le 1000 ]; do echo \"$i:Source $i\"; i=$((i+1)); "
                            "done");
    f.answerSourceDialog(0, true);
    f.trigger("actionSelect_device");
    QTRY_COMPARE(f.dialogsAnswered, 1);
    QCOMPARE(f.offered.size(), 256);
    QCOMPARE(f.offered.first(), QString("1:Source 1"));
    // The text keeps one digit before the colon, so "256:Source 256" is offered as "6:Source 256".
    QCOMPARE(f.offered.last(), QString("6:Source 256"));
}

void TestScanWindow::secondRunIsRefusedWhileOneIsGoing()
{
    Fixture f;
    // The pause keeps the first run going while the two commands below are refused.
    f.sandbox.useFakeHelper("sleep 0.3\n" + f.scannerOf(Qt::blue));

    f.trigger("actionAcquire_image");
    // Refused with a message by the window, where ScanManager itself drops a second run without a
    // word.
    f.trigger("actionAcquire_image");
    QTRY_COMPARE(f.watcher.messageBoxes.size(), 1);
    f.trigger("actionSelect_device");
    QTRY_COMPARE(f.watcher.messageBoxes.size(), 2);
    QVERIFY(f.watcher.messageBoxes.first().contains("still busy"));
    QVERIFY(f.watcher.messageBoxes.last().contains("still busy"));
    // No second page was opened for the refused scan.
    QCOMPARE(f.mdiArea->subWindowList().size(), 1);

    PaintWidget *canvas = f.window.activeCanvas();
    QTRY_COMPARE(canvas->image().size(), QSize(30, 20));
    // One line in the log: neither the refused scan nor the refused listing reached the helper.
    QCOMPARE(f.runs(), QString("cdsm|cds1|scan|q|"));
    QCOMPARE(f.dialogsAnswered, 0);

    // Once the run has ended, the next command goes ahead.
    f.answerSourceDialog(0, true);
    f.trigger("actionSelect_device");
    QTRY_COMPARE(f.dialogsAnswered, 1);
}

// The scan belongs to the page opened for it, not to the document that is active when the picture
// arrives.
void TestScanWindow::scanLandsOnItsPageWhateverIsActive()
{
    Fixture f;
    // The pause leaves time to add and activate the other document before the scan ends.
    f.sandbox.useFakeHelper("sleep 0.3\n" + f.scannerOf(Qt::green));

    f.trigger("actionAcquire_image");
    PaintWidget *page = f.window.activeCanvas();
    QVERIFY(page);
    // The user goes on with another document while the scanner works.
    auto *other = new PaintWidget(QSize(50, 40));
    f.window.addDocument(other);
    // Makes sure that the focus has really moved; otherwise the rest would prove nothing.
    QCOMPARE(f.window.activeCanvas(), other);

    QTRY_COMPARE(page->image().size(), QSize(30, 20));
    QCOMPARE(page->image().pixel(5, 5), qRgb(0, 255, 0));
    QVERIFY(!f.indicator(page)->isAnimated());
    QVERIFY(!page->isBusy());
    QCOMPARE(other->image().size(), QSize(50, 40));
    // Besides keeping its size, the other document must not have gained an undo step.
    QVERIFY(!other->canUndo());
}

// The window and its dialogs need a QApplication, which this macro creates when the test is built
// with Qt Widgets.
QTEST_MAIN(TestScanWindow)
#include "tst_scanwindow.moc"
