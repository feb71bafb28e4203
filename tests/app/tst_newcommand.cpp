/*
 * Drives the size dialog behind File > New and Image > Image Size inside a real MainWindow, from
 * triggering the menu action to the resulting document. Each test first sets the size limit if it
 * needs one, then registers with answerNextDialog what to do in the dialog, and only then triggers
 * the action, because the answer has to be waiting when the dialog opens. Results are read from
 * the MDI area and from the canvas. The window is new for each test or data row, while the
 * settings object is shared, so cleanup puts the size limit back.
 */
#include "AppTestSupport.h"
#include "ImageLoader.h"
#include "MainWindow.h"
#include "NewDialog.h"
#include "PaintWidget.h"
#include "Settings.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

// File > New: the dialog's size becomes a new white document; nothing else is touched. Image >
// Image Size uses the same dialog; both accept any size up to the editor's size limit.
class TestNewCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void acceptedMakesAWhiteImageOfThatSize_data();
    void acceptedMakesAWhiteImageOfThatSize();
    void cancelledMakesNothing();
    void emptySizeCannotBeAccepted();
    void imageSizeKeepsOrReachesLargeSizes_data();
    void imageSizeKeepsOrReachesLargeSizes();

private:
    void newCommand() { window->findChild<QAction *>("actionNew")->trigger(); }
    QMdiArea *area() const { return window->findChild<QMdiArea *>("mdiArea"); }

    QTemporaryDir folder;
    // Created in init and deleted in cleanup, so documents opened by one data row are gone before
    // the next one runs.
    MainWindow *window = nullptr;
};

void TestNewCommand::initTestCase()
{
    QVERIFY(folder.isValid());
    // Runs before the first MainWindow exists, so the windows start on the temporary settings.
    useTemporarySettings(folder, QStringLiteral("tst_newcommand"));
}

void TestNewCommand::init()
{
    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestNewCommand::cleanup()
{
    // Clears the modified flag on each document first, so that a test which resized an image
    // leaves nothing marked as unsaved when the window is deleted.
    for (QMdiSubWindow *document : area()->subWindowList())
        document->setWindowModified(false);
    delete window;
    // The limit lives in the settings object, which outlives the window; without this a row with a
    // limit of 1000 would shrink the sizes of later tests.
    Settings::instance()->setMaximumImageSide(ImageLoader::defaultMaximumSide);
}

namespace {
// Types `width` into the dialog's width box unless it is negative, and presses OK.
void typeWidthAndAccept(NewDialog *dialog, int width)
{
    // A width of -1 in the data tables means the box is left as the dialog opened it.
    if (width >= 0)
        dialog->findChild<QDoubleSpinBox *>("imageWvalue")->setValue(width);
    dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
}
} // namespace

void TestNewCommand::acceptedMakesAWhiteImageOfThatSize_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("size");
    QTest::newRow("as opened") << 16384 << -1 << QSize(800, 600);
    QTest::newRow("width typed") << 16384 << 321 << QSize(321, 600);
    QTest::newRow("wider than 9999 pixels") << 16384 << 12000 << QSize(12000, 600);
    // 20000 is cut to the limit of 1000, while the height of 600 is already below it and stays.
    QTest::newRow("the size limit is a setting") << 1000 << 20000 << QSize(1000, 600);
}

void TestNewCommand::acceptedMakesAWhiteImageOfThatSize()
{
    QFETCH(int, limit);
    QFETCH(int, width);
    Settings::instance()->setMaximumImageSide(limit);
    answerNextDialog<NewDialog>([width](NewDialog *dialog) { typeWidthAndAccept(dialog, width); });
    newCommand();

    QCOMPARE(area()->subWindowList().size(), 1);
    QMdiSubWindow *document = area()->currentSubWindow();
    QCOMPARE(document->windowTitle(), QStringLiteral("Untitled [*]"));
    QVERIFY(!document->isWindowModified());
    auto *canvas = qobject_cast<PaintWidget *>(document->widget());
    QVERIFY(canvas);
    const QImage image = canvas->image();
    QTEST(image.size(), "size");
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    // The first and the last pixel together show that the fill reaches the far corner.
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(image.width() - 1, image.height() - 1), qRgb(255, 255, 255));
    // A new image is not a recent file.
    QVERIFY(Settings::instance()->recentFiles().isEmpty());
}

void TestNewCommand::cancelledMakesNothing()
{
    answerNextDialog<NewDialog>([](NewDialog *dialog) { dialog->reject(); });
    newCommand();
    QVERIFY(area()->subWindowList().isEmpty());
}

void TestNewCommand::emptySizeCannotBeAccepted()
{
    // Starts as true so that the test fails if the dialog never opens and the answer never runs.
    bool okEnabled = true;
    answerNextDialog<NewDialog>([&okEnabled](NewDialog *dialog) {
        dialog->findChild<QDoubleSpinBox *>("imageHvalue")->setValue(0);
        QPushButton *ok =
            dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok);
        okEnabled = ok->isEnabled();
        // Both ways of accepting are tried, since a disabled button ignores the click but Return
        // reaches the dialog itself.
        ok->click();
        QTest::keyClick(dialog, Qt::Key_Return);
        // Closes a dialog that withstood both attempts, as expected, so that the command can end.
        if (dialog->isVisible())
            dialog->reject();
    });
    newCommand();
    QVERIFY(!okEnabled);
    QVERIFY(area()->subWindowList().isEmpty());
}

void TestNewCommand::imageSizeKeepsOrReachesLargeSizes_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QSize>("before");
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("after");
    QTest::newRow("an image wider than 9999 pixels, OK at once")
        << 16384 << QSize(12000, 80) << -1 << QSize(12000, 80);
    // The limit of 5000 does not shrink an existing image: 12000 stays as long as nobody edits the
    // box.
    QTest::newRow("an image beyond the size limit, OK at once")
        << 5000 << QSize(12000, 80) << -1 << QSize(12000, 80);
    QTest::newRow("enlarged past 9999 pixels")
        << 16384 << QSize(800, 60) << 12000 << QSize(12000, 60);
    // Here the width is typed, so 12000 is cut to 5000; the height of 60 does not follow, as the
    // ratio is not locked.
    QTest::newRow("enlarged past the size limit")
        << 5000 << QSize(800, 60) << 12000 << QSize(5000, 60);
}

void TestNewCommand::imageSizeKeepsOrReachesLargeSizes()
{
    QFETCH(int, limit);
    QFETCH(QSize, before);
    QFETCH(int, width);
    Settings::instance()->setMaximumImageSide(limit);
    window->addDocument(new PaintWidget(before));
    PaintWidget *canvas = window->activeCanvas();
    answerNextDialog<NewDialog>([width](NewDialog *dialog) { typeWidthAndAccept(dialog, width); });
    window->findChild<QAction *>("actionImage_Size")->trigger();
    QFETCH(QSize, after);
    // Large images are resized by a worker; a size kept changes nothing and records no step.
    QTRY_VERIFY(!canvas->isBusy());
    // One history entry is the state the canvas starts with, and a real resize adds a second. The
    // check retries because the step may arrive after the command has returned.
    QTRY_COMPARE(canvas->historySize(), after == before ? 1 : 2);
    QCOMPARE(canvas->image().size(), after);
}

QTEST_MAIN(TestNewCommand)
#include "tst_newcommand.moc"
