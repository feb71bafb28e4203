#include "AppTestSupport.h"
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

// File > New: the dialog's size becomes a new white document; nothing else is touched.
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

private:
    void newCommand() { window->findChild<QAction *>("actionNew")->trigger(); }
    QMdiArea *area() const { return window->findChild<QMdiArea *>("mdiArea"); }

    QTemporaryDir folder;
    MainWindow *window = nullptr;
};

void TestNewCommand::initTestCase()
{
    QVERIFY(folder.isValid());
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
    for (QMdiSubWindow *document : area()->subWindowList())
        document->setWindowModified(false);
    delete window;
}

void TestNewCommand::acceptedMakesAWhiteImageOfThatSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("size");
    QTest::newRow("as opened") << -1 << QSize(800, 600);
    QTest::newRow("width typed") << 321 << QSize(321, 600);
}

void TestNewCommand::acceptedMakesAWhiteImageOfThatSize()
{
    QFETCH(int, width);
    answerNextDialog<NewDialog>([width](NewDialog *dialog) {
        if (width > 0)
            dialog->findChild<QDoubleSpinBox *>("imageWvalue")->setValue(width);
        dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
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
    bool okEnabled = true;
    answerNextDialog<NewDialog>([&okEnabled](NewDialog *dialog) {
        dialog->findChild<QDoubleSpinBox *>("imageHvalue")->setValue(0);
        QPushButton *ok =
            dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok);
        okEnabled = ok->isEnabled();
        ok->click();
        QTest::keyClick(dialog, Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject();
    });
    newCommand();
    QVERIFY(!okEnabled);
    QVERIFY(area()->subWindowList().isEmpty());
}

QTEST_MAIN(TestNewCommand)
#include "tst_newcommand.moc"
