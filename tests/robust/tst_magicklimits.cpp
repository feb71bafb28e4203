// The image library works within limits set at its initialisation: an image beyond them makes
// the operation fail with the library's error, shown to the user, and the document stays as it was.

#include "DialogDriver.h"
#include "MagickBridge.h"
#include "MainWindow.h"
#include "PaintWidget.h"

#include <Magick++.h>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

class TestMagickLimits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void limitsAreSetAtInitialisation();
    void operationBeyondLimitsFailsAndKeepsDocument_data();
    void operationBeyondLimitsFailsAndKeepsDocument();

private:
    // Looks a command up by its object name. An unknown name gives null, and the callers trigger
    // the result without checking, so the names in the rows must match the window's.
    QAction *action(const char *name) const { return window->findChild<QAction *>(name); }

    // A member, so that the folder outlives the window, which is deleted in cleanupTestCase().
    QTemporaryDir settingsFolder;
    MainWindow *window = nullptr;
};

void TestMagickLimits::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("CanvaroTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_magicklimits"));
    // Set before the window is made, so that settings go to the temporary folder and not to the
    // user's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    window = new MainWindow;
    window->show();
}

void TestMagickLimits::cleanupTestCase()
{
    delete window;
}

void TestMagickLimits::limitsAreSetAtInitialisation()
{
    // Asking for the instance makes sure the library is set up before its limits are read.
    MagickBridge::instance();
    // No disk cache: beyond memory the library must fail rather than fill the disk.
    QCOMPARE(qint64(MagickLib::GetMagickResourceLimit(MagickLib::DiskResource)), qint64(0));
    QCOMPARE(qint64(MagickLib::GetMagickResourceLimit(MagickLib::WidthResource)), qint64(16384));
    QCOMPARE(qint64(MagickLib::GetMagickResourceLimit(MagickLib::HeightResource)), qint64(16384));
    // 16384 * 16384 = 268435456, held as qint64 because QCOMPARE needs both sides to have the same
    // type.
    QCOMPARE(qint64(MagickLib::GetMagickResourceLimit(MagickLib::PixelsResource)),
             qint64(16384) * 16384);
    // The value depends on the machine, so only its range is checked: above zero and below the
    // physical memory, which is the page count times the page size.
    const qint64 memory = qint64(MagickLib::GetMagickResourceLimit(MagickLib::MemoryResource));
    QVERIFY(memory > 0);
    QVERIFY(memory < qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE));
}

void TestMagickLimits::operationBeyondLimitsFailsAndKeepsDocument_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fails");
    // 16385 x 2 is only 32770 pixels, so the pixel limit plays no part and the width alone makes
    // the operation fail.
    QTest::newRow("blur, one pixel too wide")
        << QByteArray("actionBlur") << QSize(16385, 2) << true;
    QTest::newRow("wave, one pixel too high")
        << QByteArray("actionWave") << QSize(2, 16385) << true;
    QTest::newRow("sharpen, one pixel too wide")
        << QByteArray("actionSharpen") << QSize(16385, 1) << true;
    // Together with the first row this pins the border: 16384 passes and 16385 fails.
    QTest::newRow("blur at the limit") << QByteArray("actionBlur") << QSize(16384, 2) << false;
}

void TestMagickLimits::operationBeyondLimitsFailsAndKeepsDocument()
{
    QFETCH(QByteArray, command);
    QFETCH(QSize, size);
    QFETCH(bool, fails);
    auto *canvas = new PaintWidget(size);
    window->addDocument(canvas);
    // The document just added is expected to be the current one, so its subwindow is fetched right
    // away.
    QMdiSubWindow *sub = window->findChild<QMdiArea *>()->currentSubWindow();
    QImage start = canvas->image();
    start.setPixelColor(0, 0, Qt::red); // something for the blur to change
    canvas->setImage(start);
    // Cleared after the image is set, and the history is counted after that too, so that later
    // changes in either come from the command alone.
    sub->setWindowModified(false);
    const int steps = canvas->historySize();

    DialogDriver driver;
    action(command.constData())->trigger();
    if (fails) {
        // A failure must show one error box and leave the pixels, the history length and the
        // modified mark as they were.
        QCOMPARE(driver.seen, QStringList{QStringLiteral("QMessageBox: Error")});
        QVERIFY2(driver.texts.first().contains(QLatin1String("limit")),
                 qPrintable(driver.texts.first()));
        QCOMPARE(canvas->image(), start);
        QCOMPARE(canvas->historySize(), steps);
        QVERIFY(!sub->isWindowModified());
    } else {
        QVERIFY(driver.seen.isEmpty());
        QCOMPARE(canvas->image().size(), size);
        // The modified mark shows that the operation went through, as its absence of an error box
        // alone would not.
        QVERIFY(sub->isWindowModified());
    }
    // Without the mark, closing has no unsaved changes to ask about, and the next row starts
    // clean.
    sub->setWindowModified(false);
    sub->close();
}

QTEST_MAIN(TestMagickLimits)
#include "tst_magicklimits.moc"
