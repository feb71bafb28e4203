// The batch dialog: a run with a damaged file lists it, the window keeps its event loop turning
// meanwhile, and the recipe is remembered.

#include "AppTestSupport.h"

#include "BatchDialog.h"
#include "Settings.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

class TestBatchDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the test builds a dialog, because a run leaves its recipe in Settings and a new
    // dialog reads it back from there.
    void initTestCase() { useTemporarySettings(settingsFolder, "tst_batchdialog"); }
    void aRunListsTheDamagedFile();

private:
    QTemporaryDir settingsFolder;
};

void TestBatchDialog::aRunListsTheDamagedFile()
{
    QTemporaryDir in, out;
    // Three to two, so the width meets the 100 by 100 limit first: 200 * 100 / 300 is 66.67, and
    // the test expects the fraction dropped, 100 by 66.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    for (int i = 0; i < 6; ++i)
        QVERIFY(image.save(in.filePath(QString("p%1.png").arg(i))));
    QFile damaged(in.filePath("broken.jpg"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // The bytes begin like a JPEG, so the file passes for one by name and signature and fails only
    // on decoding.
    damaged.write("\xff\xd8\xff\xe0 not really a JPEG");
    damaged.close();

    BatchRecipe recipe;
    recipe.folder = in.path();
    recipe.outputFolder = out.path();
    recipe.format = "png";
    recipe.steps = {{"fit", {{"width", 100}, {"height", 100}, {"enlarge", false}}}};
    BatchDialog dialog;
    dialog.setRecipe(recipe);
    QCOMPARE(dialog.recipe().toJson(), recipe.toJson());
    dialog.show();
    QVERIFY(dialog.start());
    // No event loop turns between start() and these checks, so the buttons must already be
    // switched when it returns.
    QVERIFY(dialog.isRunning());
    QVERIFY(!dialog.findChild<QPushButton *>("buttonStart")->isEnabled());
    QVERIFY(dialog.findChild<QPushButton *>("buttonCancel")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isRunning(), 60000);

    auto *failures = dialog.findChild<QPlainTextEdit *>("textFailures");
    QVERIFY(failures->isVisible());
    QVERIFY2(failures->toPlainText().contains("broken.jpg"), qPrintable(failures->toPlainText()));
    // Six PNG files plus broken.jpg: the bar also counts the file that failed, whereas the output
    // folder gets six.
    QCOMPARE(dialog.findChild<QProgressBar *>("progressBar")->value(), 7);
    QVERIFY(dialog.findChild<QLabel *>("labelCurrent")->text().startsWith("6 of 7"));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 6);
    QCOMPARE(QImage(out.filePath("p0.png")).size(), QSize(100, 66));
    // Remembered for the next time the dialog opens.
    QCOMPARE(Settings::instance()->batchRecipe(), recipe.toJson());
    // Built while the first dialog still exists, so the recipe must be stored without waiting for
    // that one to be destroyed.
    BatchDialog again;
    QCOMPARE(again.recipe().toJson(), recipe.toJson());
}

QTEST_MAIN(TestBatchDialog)
#include "tst_batchdialog.moc"
