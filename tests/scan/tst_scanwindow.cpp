// The scanning commands of the main window: Select source, Acquire image and Scan, end to end.

#include "scan/ScanTestSupport.h"

#include "MainWindow.h"
#include "PaintWidget.h"
#include "QProgressIndicator.h"
#include "ScanDevicesDialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest>

namespace {

// Records each run's words, "|"-separated; lists two sources; a scan copies the given picture.
QByteArray fakeScanner(const QString &picture)
{
    return "line=\"\"; for a in \"$@\"; do line=\"$line$a|\"; done; echo \"$line\" >> runs.txt\n"
           "case \"$2\" in\n"
           "lds) printf '1:Flatbed\\n2:Sheet feeder\\n' ;;\n"
           "cds*) cp '" +
           picture.toLocal8Bit() +
           "' FROM_SCANNER.bmp ;;\n"
           "esac";
}

struct Fixture
{
    explicit Fixture(const QByteArray &testConf = QByteArray()) : sandbox(testConf)
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        mdiArea = window.findChild<QMdiArea *>("mdiArea");
    }

    void trigger(const char *actionName)
    {
        auto *action = window.findChild<QAction *>(actionName);
        QVERIFY2(action, actionName);
        action->trigger();
    }

    // The source dialog, when it comes, picks the given row and answers OK or Cancel.
    void answerSourceDialog(int row, bool ok)
    {
        watcher.onOtherDialog = [this, row, ok](QWidget *widget) {
            auto *dialog = qobject_cast<ScanDevicesDialog *>(widget);
            if (!dialog)
                return;
            auto *list = dialog->findChild<QListWidget *>("listWidget");
            offered.clear();
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            list->setCurrentRow(row);
            auto *buttons = dialog->findChild<QDialogButtonBox *>("buttonBox");
            buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            ++dialogsAnswered;
        };
    }

    QProgressIndicator *indicator(PaintWidget *canvas)
    {
        const QList<QGraphicsItem *> items = canvas->scene()->items();
        for (QGraphicsItem *item : items) {
            if (auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(item))
                return qobject_cast<QProgressIndicator *>(proxy->widget());
        }
        return nullptr;
    }

    QString runs() const
    {
        return QString(ScanSandbox::readFile(sandbox.workFile("runs.txt"))).trimmed();
    }

    ScanSandbox sandbox;
    DialogWatcher watcher;
    MainWindow window;
    QMdiArea *mdiArea = nullptr;
    QStringList offered;
    int dialogsAnswered = 0;
};

QImage blankPage()
{
    QImage page(480, 640, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    return page;
}

} // namespace

class TestScanWindow : public QObject
{
    Q_OBJECT
private slots:
    void selectSecondSourceAndScan();
    void cancelKeepsTheChosenSource();
    void scanToolbarCommandAcquires();
    void missingHelper();
    void unreadableResultKeepsTheBlankPage_data();
    void unreadableResultKeepsTheBlankPage();
    void crashedHelperStopsTheIndicator();
    void secondRunIsRefusedWhileOneIsGoing();
    void scanLandsOnItsPageWhateverIsActive();
};

void TestScanWindow::selectSecondSourceAndScan()
{
    Fixture f;
    f.answerSourceDialog(1, true);
    f.trigger("actionSelect_device");
    QTRY_COMPARE(f.dialogsAnswered, 1);
    QCOMPARE(f.offered, (QStringList{"1:Noname frontend-tester (test:0)",
                                     "2:Noname frontend-tester (test:1)"}));

    f.trigger("actionAcquire_image");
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
    QVERIFY(canvas->canUndo());
    QVERIFY(!QFileInfo::exists(f.sandbox.workFile("FROM_SCANNER.bmp")));
    QTRY_VERIFY(f.watcher.messageBoxes.isEmpty() && f.watcher.errorMessages.isEmpty());
}

void TestScanWindow::cancelKeepsTheChosenSource()
{
    Fixture f;
    // A PNG under the result's name: the format is recognised from the contents.
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString picturePath = f.sandbox.workFile("picture.png");
    QVERIFY(picture.save(picturePath, "PNG"));
    f.sandbox.useFakeHelper(fakeScanner(picturePath));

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
    QCOMPARE(f.runs(), QString("cdsm|lds|q|\ncdsm|lds|q|\ncdsm|cds2|scan|q|"));
    QVERIFY(!QFileInfo::exists(f.sandbox.workFile("FROM_SCANNER.bmp")));
}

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
    QVERIFY2(f.watcher.messageBoxes.first().startsWith("Error|"),
             qPrintable(f.watcher.messageBoxes.first()));
    QVERIFY(f.watcher.messageBoxes.first().contains("ScanImage.exe"));
    // The new page stays, its indicator stopped and hidden.
    QCOMPARE(f.mdiArea->subWindowList().size(), 1);
    PaintWidget *canvas = f.window.activeCanvas();
    QCOMPARE(canvas->image(), blankPage());
    QVERIFY(!f.indicator(canvas)->isAnimated());
    QVERIFY(!f.indicator(canvas)->isVisible());

    // Select source says so too, and the next run is not blocked.
    f.trigger("actionSelect_device");
    QTRY_COMPARE(f.watcher.messageBoxes.size(), 2);
    QVERIFY(f.watcher.messageBoxes.last().contains("ScanImage.exe"));
    QCOMPARE(f.dialogsAnswered, 0);
}

void TestScanWindow::unreadableResultKeepsTheBlankPage_data()
{
    QTest::addColumn<QByteArray>("testConf");
    QTest::addColumn<QByteArray>("fakeHelper");
    QTest::addColumn<QString>("helperErrors");
    // The real helper over a scanner that jams: no file, a message on standard error.
    QTest::newRow("no file") << QByteArray("read-status-code \"SANE_STATUS_JAMMED\"\n")
                             << QByteArray() << "jammed";
    QTest::newRow("not a picture")
        << QByteArray() << QByteArray("echo 'not a picture' > FROM_SCANNER.bmp") << QString();
}

void TestScanWindow::unreadableResultKeepsTheBlankPage()
{
    QFETCH(QByteArray, testConf);
    QFETCH(QByteArray, fakeHelper);
    QFETCH(QString, helperErrors);
    Fixture f(testConf);
    if (!fakeHelper.isEmpty())
        f.sandbox.useFakeHelper(fakeHelper);
    f.trigger("actionAcquire_image");
    // A backend that hangs while cancelling the failed scan is cut short after five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(f.watcher.messageBoxes.size(), 1, 15000);
    QVERIFY2(f.watcher.messageBoxes.first().startsWith("Error|The scan gave no picture"),
             qPrintable(f.watcher.messageBoxes.first()));
    if (!helperErrors.isEmpty()) {
        QTRY_COMPARE(f.watcher.errorMessages.size(), 1);
        QVERIFY(f.watcher.errorMessages.first().contains(helperErrors));
    }
    PaintWidget *canvas = f.window.activeCanvas();
    QCOMPARE(canvas->image(), blankPage());
    QVERIFY(!canvas->canUndo());
    QVERIFY(!f.indicator(canvas)->isAnimated());
    QVERIFY(!QFileInfo::exists(f.sandbox.workFile("FROM_SCANNER.bmp")));
}

void TestScanWindow::crashedHelperStopsTheIndicator()
{
    Fixture f;
    f.sandbox.useFakeHelper("kill -SEGV $$");
    f.trigger("actionAcquire_image");
    QTRY_COMPARE(f.watcher.messageBoxes.size(), 1);
    QVERIFY(f.watcher.messageBoxes.first().contains("stopped unexpectedly"));
    PaintWidget *canvas = f.window.activeCanvas();
    QCOMPARE(canvas->image(), blankPage());
    QVERIFY(!f.indicator(canvas)->isAnimated());
}

void TestScanWindow::secondRunIsRefusedWhileOneIsGoing()
{
    Fixture f;
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString picturePath = f.sandbox.workFile("picture.png");
    QVERIFY(picture.save(picturePath, "PNG"));
    f.sandbox.useFakeHelper("sleep 0.3\n" + fakeScanner(picturePath));

    f.trigger("actionAcquire_image");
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
    QCOMPARE(f.runs(), QString("cdsm|cds1|scan|q|"));
    QCOMPARE(f.dialogsAnswered, 0);

    // Once the run has ended, the next command goes ahead.
    f.answerSourceDialog(0, true);
    f.trigger("actionSelect_device");
    QTRY_COMPARE(f.dialogsAnswered, 1);
}

QTEST_MAIN(TestScanWindow)
#include "tst_scanwindow.moc"

void TestScanWindow::scanLandsOnItsPageWhateverIsActive()
{
    Fixture f;
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString picturePath = f.sandbox.workFile("picture.png");
    QVERIFY(picture.save(picturePath, "PNG"));
    f.sandbox.useFakeHelper("sleep 0.3\n" + fakeScanner(picturePath));

    f.trigger("actionAcquire_image");
    PaintWidget *page = f.window.activeCanvas();
    QVERIFY(page);
    // The user goes on with another document while the scanner works.
    auto *other = new PaintWidget(QSize(50, 40));
    f.window.addDocument(other);
    QCOMPARE(f.window.activeCanvas(), other);

    QTRY_COMPARE(page->image().size(), QSize(30, 20));
    QCOMPARE(page->image().pixel(5, 5), qRgb(0, 255, 0));
    QVERIFY(!f.indicator(page)->isAnimated());
    QVERIFY(!page->isBusy());
    QCOMPARE(other->image().size(), QSize(50, 40));
    QVERIFY(!other->canUndo());
}
