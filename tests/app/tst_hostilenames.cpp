/*
 * Gives files names full of markup and ampersands, or contents that are no picture, and checks
 * that the editor shows each name character by character and reports many bad files in one
 * message. The expected text is the plain name or path. The actual text is worked out from a
 * widget as Qt would display it, by shown() for labels and tool tips and by withoutMnemonic() for
 * buttons and menu entries. A handler from noteBox has to be given to the DialogDriver before the
 * call that raises the message box.
 */
#include "AppTestSupport.h"
#include "BatchDialog.h"
#include "DialogDriver.h"
#include "DocumentArea.h"
#include "Fixtures.h"
#include "ImagePropertiesDialog.h"
#include "MainWindow.h"
#include "RecoveryDialog.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {
// Notes how the next message box shows its text, then closes it.
DialogDriver::Handler noteBox(Qt::TextFormat *format, QString *details)
{
    // Captures the pointers themselves, so the variables they point to must still exist when the
    // box appears.
    return [format, details](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        QVERIFY(box);
        *format = box->textFormat();
        *details = box->detailedText();
        // Ends the box, so that the call which opened it can return to the test.
        box->accept();
    };
}

// The characters a widget shows of `text` in `format`: rich text as it renders, without its tags.
QString shown(const QString &text, Qt::TextFormat format = Qt::AutoText)
{
    // Follows Qt's own rule for AutoText, where the text decides. "<b>bold</b>.png" looks like
    // rich text and comes out as "bold.png", which then differs from the expected name; as
    // PlainText it comes back unchanged.
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

QString shown(const QLabel *label)
{
    return shown(label->text(), label->textFormat());
}

// The characters a button or a menu entry shows: "&&" is one "&", any other "&" marks a mnemonic.
QString withoutMnemonic(const QString &text)
{
    QString result;
    for (int i = 0; i < text.size(); ++i) {
        // Skips the marker and takes the character after it: "&Open" gives "Open" and "a && b"
        // gives "a & b". An "&" at the very end has nothing to mark and is kept.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        result += text.at(i);
    }
    return result;
}

// An EXIF block whose camera model is `model`.
QByteArray exifWithModel(const QByteArray &model)
{
    // The length is given because the literal holds zero bytes. "II" announces little-endian
    // numbers, which is why u16 and u32 append the low part first.
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    const auto u16 = [&tiff](quint16 v) { tiff.append(char(v & 0xff)).append(char(v >> 8)); };
    const auto u32 = [&u16](quint32 v) {
        u16(quint16(v & 0xffff));
        u16(quint16(v >> 16));
    };
    // One entry, then the text just after the directory.
    u16(1);
    // The entry's tag is the camera model and its type, 2, is ASCII text.
    u16(0x0110);
    u16(2);
    // The count includes the closing zero. TIFF keeps values of up to 4 bytes inside the entry, so
    // the offset below is right only for models of 4 characters or more.
    u32(quint32(model.size() + 1));
    // Offset of the text from the start of the TIFF header: 8 for the header, 2 for the entry
    // count, 12 for the entry and 4 for the link to the next directory, 26 in all.
    u32(8 + 2 + 12 + 4);
    u32(0);
    tiff.append(model).append('\0');
    return QByteArray("Exif\0\0", 6) + tiff;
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
    void everyPlaceShowsANameAsItIs_data();
    void everyPlaceShowsANameAsItIs();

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
    // The window goes before the folder that holds the files it has opened.
    delete window;
    delete dir;
}

QString TestHostileNames::writeFile(const QString &name, const QByteArray &bytes)
{
    // A name may contain a slash: "<b>bold</b>.png" becomes the folder "<b>bold<" with the file
    // "b>.png" in it, and that folder has to exist before the file can be opened for writing.
    QDir().mkpath(QFileInfo(dir->filePath(name)).path());
    QFile file(dir->filePath(name));
    // Ends the whole run when a file can't be written, so callers may use the returned path
    // without a check.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

void TestHostileNames::markupInANameIsShownAsItIs_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("bold") << "<b>bold.png";
    // A file name can't hold a slash, but "&#47;" turns into one when the text is read as HTML, so
    // a label that rendered this name would ask for a device file.
    QTest::newRow("an image tag") << "<img src=&#47;dev&#47;zero>.png";
}

void TestHostileNames::markupInANameIsShownAsItIs()
{
    QFETCH(QString, name);
    const QString path = writeFile(name, "not an image at all");
    // Starts with a value other than the expected one, so the comparison fails if the handler
    // never ran.
    Qt::TextFormat format = Qt::AutoText;
    QString details;
    DialogDriver driver;
    driver.then(noteBox(&format, &details));
    QVERIFY(!window->openFile(path));
    QCOMPARE(driver.seen, QStringList{QStringLiteral("QMessageBox: Error")});
    QCOMPARE(format, Qt::PlainText);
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
    // All 200 paths go in one call, as only then can the failures be gathered into one message.
    window->documents()->openFiles(paths);
    QCOMPARE(driver.seen.size(), 1);
    QVERIFY2(driver.texts.first().contains(QLatin1String("200 of the 200")),
             qPrintable(driver.texts.first()));
    // The message itself gives only the numbers, so every file has to be named in the details.
    for (const QString &path : qAsConst(paths))
        QVERIFY2(details.contains(QFileInfo(path).fileName()), qPrintable(path));
    QVERIFY(window->findChild<QMdiArea *>()->subWindowList().isEmpty());
}

void TestHostileNames::everyPlaceShowsANameAsItIs_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("name");
    // The test picks its branch by the beginning and end of these strings, and a place that
    // matches none is treated as the batch dialog. A changed or added string needs its match
    // there.
    const QStringList places = {QStringLiteral("progress label"),
                                QStringLiteral("recent file button"),
                                QStringLiteral("recent file button's tool tip"),
                                QStringLiteral("recent files menu"),
                                QStringLiteral("image properties' path"),
                                QStringLiteral("image properties' camera"),
                                QStringLiteral("recovery list's tool tip"),
                                QStringLiteral("batch dialog's current file")};
    // Each name's markup is in the part the place shows: a file name has no "/", a folder does.
    const QStringList names = {QStringLiteral("<img src=fifo>x.png"),
                               QStringLiteral("<b>bold</b>.png"),
                               QStringLiteral("&lt;i&gt; &  more.png")};
    // Makes 8 x 3 = 24 rows. The third name has no tag: as rich text its entities would turn into
    // "<i>" and its two spaces into one, and as a button text it would lose its ampersands.
    for (const QString &place : places)
        for (const QString &name : names)
            QTest::addRow("%s: %s", qPrintable(place), qPrintable(name)) << place << name;
}

// Whatever a name holds, each place shows its characters: never a tag rendered (an image tag
// loads its file, and a FIFO there would hang the editor), nor an "&" taken for a mnemonic.
void TestHostileNames::everyPlaceShowsANameAsItIs()
{
    QFETCH(QString, place);
    QFETCH(QString, name);
    const QString path = writeFile(name, QByteArray());
    // Writes a real picture over the empty file; writeFile has already made the folder that a name
    // with a slash needs.
    QVERIFY(filled(QSize(8, 6), Qt::red).save(path, "png"));
    const QString nativePath = QDir::toNativeSeparators(path);
    // For the name with a slash this is only the last part, "b>.png".
    const QString fileName = QFileInfo(path).fileName();

    QString expected;
    QString actual;
    if (place.startsWith(QLatin1String("progress")) || place.startsWith(QLatin1String("recent"))) {
        QVERIFY(window->openFile(path));
        if (place == QLatin1String("progress label")) {
            // More than one label has this object name; the one inside scanProgress is passed
            // over. If no other is found, actual stays empty and the comparison fails.
            for (QLabel *label : window->findChildren<QLabel *>(QStringLiteral("progressLabel")))
                if (label->parentWidget()->objectName() != QLatin1String("scanProgress"))
                    actual = shown(label);
            expected = fileName;
        } else if (place == QLatin1String("recent files menu")) {
            const QMenu *menu = window->findChild<QMenu *>(QStringLiteral("menuRecent_Files"));
            QVERIFY(menu && !menu->actions().isEmpty());
            actual = withoutMnemonic(menu->actions().first()->text());
            // The entry starts with its number in the list, and the file just opened is the first.
            expected = QStringLiteral("1 ") + nativePath;
        } else {
            // The newest file is the first button.
            const auto *hint = window->findChild<QWidget *>(QStringLiteral("emptyAreaHint"));
            QVERIFY(hint);
            const QPushButton *button = hint->findChild<QPushButton *>();
            QVERIFY(button);
            const bool tip = place.endsWith(QLatin1String("tool tip"));
            // A tool tip can be rich text but has no mnemonics, while a button's text is the
            // opposite, so each is read its own way. The tip holds the whole path, the button only
            // the file name.
            actual = tip ? shown(button->toolTip()) : withoutMnemonic(button->text());
            expected = tip ? nativePath : fileName;
        }
    } else if (place.startsWith(QLatin1String("image properties"))) {
        const bool camera = place.endsWith(QLatin1String("camera"));
        // Each row fills in only the value it looks at: the camera row passes no path, and the
        // path row no EXIF block.
        const ImagePropertiesDialog dialog(QImage(path), camera ? QString() : path,
                                           camera ? exifWithModel(name.toLatin1()) : QByteArray());
        actual = shown(dialog.findChild<QLabel *>(camera ? QStringLiteral("cameraValue")
                                                         : QStringLiteral("pathValue")));
        expected = camera ? name : nativePath;
    } else if (place.startsWith(QLatin1String("recovery"))) {
        const RecoveryDialog dialog({{path, path, QDateTime::currentDateTime()}});
        const auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listDocuments"));
        QVERIFY(list && list->count() == 1);
        // A tool tip carries no text format of its own, and Qt guesses it from the text, which is
        // what the default AutoText of shown() does.
        actual = shown(list->item(0)->toolTip());
        expected = nativePath;
    } else {
        // The dialog writes the path of each file it works on into this label.
        const BatchDialog dialog;
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("labelCurrent"));
        QVERIFY(label);
        // The text is set by the test itself, so what counts here is the text format the dialog
        // gave its label.
        label->setText(nativePath);
        actual = shown(label);
        expected = nativePath;
    }
    QCOMPARE(actual, expected);
}

QTEST_MAIN(TestHostileNames)
#include "tst_hostilenames.moc"
