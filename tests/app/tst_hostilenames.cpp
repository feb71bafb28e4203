/*
 * Opens files that are no images, under names that look like markup or in a batch of 200, and
 * checks what the error box says. Each test queues a noteBox() handler on a DialogDriver before it
 * opens anything, because the box is answered while the opening call is still running. The handler
 * copies the text format and details out of the box and closes it, and the driver's own record
 * gives the title and main text. Every test gets its own folder and window from init().
 */
#include "AppTestSupport.h"
#include "DialogDriver.h"
#include "DocumentArea.h"
#include "MainWindow.h"

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QTemporaryDir>

namespace {
// Notes how the next message box shows its text, then closes it.
DialogDriver::Handler noteBox(Qt::TextFormat *format, QString *details)
{
    // The lambda writes through the two pointers when the box appears, so the caller's variables
    // must still exist then.
    return [format, details](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        QVERIFY(box);
        *format = box->textFormat();
        *details = box->detailedText();
        box->accept();
    };
}
} // namespace

// File names are text wherever the editor shows them, and many bad files are one message.
class TestHostileNames : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void markupInANameIsShownAsItIs_data();
    void markupInANameIsShownAsItIs();
    void manyBrokenFilesAreOneMessage();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);

    QTemporaryDir settings;
    QTemporaryDir *dir = nullptr;
    MainWindow *window = nullptr;
};

void TestHostileNames::initTestCase()
{
    useTemporarySettings(settings, QStringLiteral("tst_hostilenames"));
}

void TestHostileNames::init()
{
    dir = new QTemporaryDir;
    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestHostileNames::cleanup()
{
    delete window;
    delete dir;
}

// Stops the program on failure, since QVERIFY returns without a value and cannot be used in a
// function that returns one.
QString TestHostileNames::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(dir->filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

void TestHostileNames::markupInANameIsShownAsItIs_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("bold") << "<b>bold.png";
    // A file name cannot contain a slash, so the tag spells it as a character reference. Shown as
    // rich text, the name would turn into an image to load.
    QTest::newRow("an image tag") << "<img src=&#47;dev&#47;zero>.png";
}

void TestHostileNames::markupInANameIsShownAsItIs()
{
    QFETCH(QString, name);
    const QString path = writeFile(name, "not an image at all");
    Qt::TextFormat format = Qt::AutoText;
    QString details;
    DialogDriver driver;
    driver.then(noteBox(&format, &details));
    QVERIFY(!window->openFile(path));
    QCOMPARE(driver.seen, QStringList{QStringLiteral("QMessageBox: Error")});
    QCOMPARE(format, Qt::PlainText);
    // The name must appear letter for letter, neither escaped nor with its tags removed.
    QVERIFY2(driver.texts.first().contains(name), qPrintable(driver.texts.first()));
}

void TestHostileNames::manyBrokenFilesAreOneMessage()
{
    QStringList paths;
    for (int i = 0; i < 200; ++i)
        paths << writeFile(QStringLiteral("broken-%1.png").arg(i), "\x89PNG garbage");
    Qt::TextFormat format = Qt::AutoText;
    QString details;
    DialogDriver driver;
    driver.then(noteBox(&format, &details));
    window->documents()->openFiles(paths);
    QCOMPARE(driver.seen.size(), 1);
    QVERIFY2(driver.texts.first().contains(QLatin1String("200 of the 200")),
             qPrintable(driver.texts.first()));
    // The extension keeps the names distinct: "broken-1.png" is not found inside "broken-11.png",
    // so each file needs its own mention.
    for (const QString &path : qAsConst(paths))
        QVERIFY2(details.contains(QFileInfo(path).fileName()), qPrintable(path));
    QVERIFY(window->findChild<QMdiArea *>()->subWindowList().isEmpty());
}

QTEST_MAIN(TestHostileNames)
#include "tst_hostilenames.moc"
