// The pointer tool's Paste of an image file copied in a file manager: the clipboard then holds the
// file's URL, not the image.

#include "AppTestSupport.h"
#include "CanvasMouse.h"
#include "ClipboardImage.h"
#include "Fixtures.h"
#include "MainWindow.h"
#include "PaintWidget.h"
#include "PointerTool.h"
#include "ToolManager.h"
#include "robust/HostileCorpus.h"

#include <QClipboard>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace {

// What a file manager puts on the clipboard when the user copies files.
QMimeData *copiedFiles(const QStringList &paths)
{
    // Allocated on the heap because the clipboard takes ownership in setMimeData.
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    // Sets URLs alone, without image data, so a paste has to open the file itself.
    data->setUrls(urls);
    return data;
}

} // namespace

class TestPasteFileUrl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void offeredForReadableImageFiles_data();
    void offeredForReadableImageFiles();
    void pasteFromMenuPastesTheFilesImage();
    void imageOnClipboardComesBeforeFiles();
    void otherProgramsImagesKeepTheSizeLimit();

private:
    // Right-clicks the canvas at (5, 5) with nothing selected, returns the menu's entries and
    // triggers the one named `choice`.
    QStringList rightClickMenu(const QString &choice = QString());

    // Kept apart from the folder of test images, so that settings written by the window never mix
    // with them.
    QTemporaryDir settingsFolder;
    QTemporaryDir files;
    MainWindow *window = nullptr;
    PaintWidget *canvas = nullptr;
    QString pngPath;
    QString textPath;
};

void TestPasteFileUrl::initTestCase()
{
    // The in-process clipboard of the offscreen platform: never the user's own.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("clipboard tests run only on the offscreen platform");
    useTemporarySettings(settingsFolder, QStringLiteral("tst_pastefileurl"));
    pngPath = files.filePath(QStringLiteral("copied.png"));
    QImage copied = filled(QSize(12, 8), QColor(20, 200, 90), QImage::Format_ARGB32);
    copied.setPixel(0, 0, qRgb(255, 0, 0));
    QVERIFY(copied.save(pngPath));
    textPath = files.filePath(QStringLiteral("notes.png"));
    QFile text(textPath);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not an image, whatever the name says");
}

void TestPasteFileUrl::init()
{
    // Cleared before the window is built, so no test starts with a Paste entry left by another.
    QGuiApplication::clipboard()->clear();
    window = new MainWindow;
    window->resize(600, 500);
    window->show();
    canvas = new PaintWidget(QSize(60, 40));
    window->addDocument(canvas);
    // The tool comes from the shared ToolManager and has to be set on each new canvas, as the menu
    // under test belongs to the pointer tool.
    canvas->setTool(ToolManager::instance()->pointerTool());
}

void TestPasteFileUrl::cleanup()
{
    // Takes the modified flag off after a paste, so that no document counts as unsaved when the
    // window is deleted.
    for (QMdiSubWindow *sub : window->findChildren<QMdiSubWindow *>())
        sub->setWindowModified(false);
    delete window;
    window = nullptr;
    QGuiApplication::clipboard()->clear();
}

QStringList TestPasteFileUrl::rightClickMenu(const QString &choice)
{
    return canvasContextMenu(canvas, QPoint(5, 5), choice);
}

void TestPasteFileUrl::offeredForReadableImageFiles_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("offered");
    QTest::newRow("an image file") << QStringList{QStringLiteral("copied.png")} << true;
    QTest::newRow("a text file named .png") << QStringList{QStringLiteral("notes.png")} << false;
    // No file of this name is ever created in the folder, so the URL leads nowhere.
    QTest::newRow("a file that is gone") << QStringList{QStringLiteral("gone.png")} << false;
    // An unreadable file is passed over rather than ending the search, so the second one still
    // makes Paste available.
    QTest::newRow("the image after a text file")
        << QStringList{QStringLiteral("notes.png"), QStringLiteral("copied.png")} << true;
}

void TestPasteFileUrl::offeredForReadableImageFiles()
{
    // This local list of names hides the member folder of the same name, which is why the paths
    // below are built through this->files.
    QFETCH(QStringList, files);
    QFETCH(bool, offered);
    QStringList paths;
    for (const QString &file : files)
        paths << this->files.filePath(file);
    QGuiApplication::clipboard()->setMimeData(copiedFiles(paths));

    // Copy is expected either way, so Paste is the only entry that depends on the clipboard.
    // Comparing the whole list also catches extra entries.
    const QStringList expected = offered
                                     ? QStringList{QStringLiteral("Copy"), QStringLiteral("Paste")}
                                     : QStringList{QStringLiteral("Copy")};
    QCOMPARE(rightClickMenu(), expected);
}

void TestPasteFileUrl::pasteFromMenuPastesTheFilesImage()
{
    QGuiApplication::clipboard()->setMimeData(copiedFiles({textPath, pngPath}));
    rightClickMenu(QStringLiteral("Paste"));
    // The file is decoded by a worker; its image floats once it is there.
    QTRY_VERIFY(canvas->holdsToolWork());
    // A left click outside the floating image drops it into the document as one step.
    canvasClick(canvas, QPoint(50, 30));

    const QImage document = canvas->image();
    QCOMPARE(document.pixelColor(0, 0), QColor(255, 0, 0));
    QCOMPARE(document.pixelColor(11, 7), QColor(20, 200, 90));
    QCOMPARE(document.pixelColor(12, 8), QColor(Qt::white));
    QVERIFY(canvas->canUndo());
}

void TestPasteFileUrl::imageOnClipboardComesBeforeFiles()
{
    auto *data = copiedFiles({pngPath});
    data->setImageData(filled(QSize(3, 3), Qt::blue, QImage::Format_ARGB32));
    QGuiApplication::clipboard()->setMimeData(data);
    const QImage pasted =
        ClipboardImage::read(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard));
    QCOMPARE(pasted.size(), QSize(3, 3));
    QCOMPARE(pasted.pixelColor(1, 1), QColor(Qt::blue));
    QVERIFY(ClipboardImage::read(nullptr).isNull());
}

// Another program's image: decoded as an opened file is, within the size limits.
void TestPasteFileUrl::otherProgramsImagesKeepTheSizeLimit()
{
    QMimeData foreign;
    foreign.setData(QStringLiteral("image/png"), HostileCorpus::hugePng(20000, 100));
    QString reason;
    QVERIFY(ClipboardImage::read(&foreign, &reason).isNull());
    QVERIFY2(reason.contains(QLatin1String("20000 x 100")), qPrintable(reason));

    QMimeData small;
    small.setData(
        QStringLiteral("image/png"),
        HostileCorpus::encoded(filled(QSize(4, 3), Qt::red, QImage::Format_ARGB32), "png"));
    QCOMPARE(ClipboardImage::read(&small).size(), QSize(4, 3));
}

QTEST_MAIN(TestPasteFileUrl)
#include "tst_pastefileurl.moc"
