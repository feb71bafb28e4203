// Every preference of the dialog's tabs: set in the dialog, read back by a new run of the program
// (this test started again as a child), and acting where the program uses it at once.

#include "AppTestSupport.h"
#include "Fixtures.h"

#include "CanvasRenderer.h"
#include "MainWindow.h"
#include "PaintBrushSettingsWidget.h"
#include "Settings.h"
#include "SprayCanSettingsWidget.h"
#include "StartFolder.h"
#include "prefsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace {
// Does two jobs: being set at all makes main() act as the child, and its value is the folder of
// the settings store to read.
const char *const childVariable = "CANVARO_PREFERENCES_CHILD";

// What a run reads from the store, by the names the table uses.
QMap<QString, QVariant> readBack()
{
    // Parent and child both come through here, so their maps have the same keys. The child's map
    // travels as JSON, which is why sizes are split into two numbers and colours become
    // "#AARRGGBB" text.
    const Settings *s = Settings::instance();
    return {
        {"startFolder", s->startFolder()},
        {"startInDocumentFolder", s->startInDocumentFolder()},
        {"jpegQuality", s->jpegQuality()},
        {"keepMetadata", s->keepMetadata()},
        {"askBeforeFlattening", s->askBeforeFlattening()},
        {"pngCompression", s->pngCompression()},
        {"tiffCompression", s->tiffCompression()},
        {"webpQuality", s->webpQuality()},
        {"avifQuality", s->avifQuality()},
        {"heifQuality", s->heifQuality()},
        {"jxlQuality", s->jxlQuality()},
        {"multiWindowMode", s->multiWindowMode()},
        {"checkerboardSize", s->checkerboardSize()},
        {"gridSpacing", s->gridSpacing()},
        {"newWidth", s->newImageSize().width()},
        {"newHeight", s->newImageSize().height()},
        {"newImageResolution", s->newImageResolution()},
        {"newImageTransparent", s->newImageTransparent()},
        {"brushWidth", s->brushWidth()},
        {"sprayRadius", s->sprayRadius()},
        {"historyBudgetMegabytes", s->historyBudgetMegabytes()},
        {"maximizeOnStartup", s->maximizeOnStartup()},
        {"reopenDocuments", s->reopenDocuments()},
        {"checkerboardLight", s->checkerboardLight().name(QColor::HexArgb)},
        {"gridColor", s->gridColor().name(QColor::HexArgb)},
    };
}

// Sets a control by its type, so that one test body serves all rows. A combo box is set by its
// item data, not its label; data it does not have gives index -1, which clears the choice. A
// widget of another type is left alone, and the row then fails when the setting is read back.
void setWidget(QWidget *widget, const QVariant &value)
{
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        spin->setValue(value.toInt());
    else if (auto *check = qobject_cast<QCheckBox *>(widget))
        check->setChecked(value.toBool());
    else if (auto *line = qobject_cast<QLineEdit *>(widget))
        line->setText(value.toString());
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        combo->setCurrentIndex(combo->findData(value));
}
} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aSettingSurvivesARestart_data();
    void aSettingSurvivesARestart();
    void optionsOpensAtDefaultValues();
    void theStartFolderActs();
    void theCheckerboardActs();
    void theToolDefaultsAct();

private:
    // Starts this program again as the child and returns the settings that it read.
    QMap<QString, QVariant> childReadBack();
    QTemporaryDir folder;
    // An existing folder that serves as the chosen start folder; theStartFolderActs() compares
    // against its path.
    QTemporaryDir pictures;
};

void TestPreferences::initTestCase()
{
    // main() gives the child the same application name and this folder's path. The two must stay
    // in step, or the child would read a different store.
    useTemporarySettings(folder, "tst_preferences");
}

QMap<QString, QVariant> TestPreferences::childReadBack()
{
    QProcess child;
    // The variable is added to a copy of the parent's environment, so the child keeps the rest,
    // such as the choice of Qt platform.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childVariable, folder.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // Waits at most a minute. A child that fails to start, hangs or prints something other than
    // JSON ends in an empty map, which the caller checks for before it compares values.
    child.waitForFinished(60000);
    QMap<QString, QVariant> values;
    const QJsonObject json = QJsonDocument::fromJson(child.readAllStandardOutput()).object();
    for (auto it = json.begin(); it != json.end(); ++it)
        values.insert(it.key(), it.value().toVariant());
    return values;
}

// One row for each preference: the control's object name, the value to give it and the key in
// readBack(). A value must differ from the default, because the test refuses a row that changes
// nothing. A new preference needs an entry in readBack() as well as a row here.
void TestPreferences::aSettingSurvivesARestart_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("setting");
    auto row = [](const char *widget, const QVariant &value, const char *setting) {
        // The setting's name doubles as the row's name, so a failure names the preference.
        QTest::newRow(setting) << QString(widget) << value << QString(setting);
    };
    row("lineEditStartFolder", "/srv/photos", "startFolder");
    row("checkBoxDocumentFolder", false, "startInDocumentFolder");
    row("spinBoxJpegQuality", 71, "jpegQuality");
    row("checkBoxKeepMetadata", false, "keepMetadata");
    row("checkBoxAskFlatten", false, "askBeforeFlattening");
    row("spinBoxPngCompression", 9, "pngCompression");
    // Matched against the combo box's item data by setWidget(), so this is the stored word and not
    // the label on screen.
    row("comboBoxTiffCompression", "deflate", "tiffCompression");
    row("spinBoxWebpQuality", 61, "webpQuality");
    row("spinBoxAvifQuality", 52, "avifQuality");
    row("spinBoxHeifQuality", 43, "heifQuality");
    row("spinBoxJxlQuality", 34, "jxlQuality");
    row("checkBox", true, "multiWindowMode");
    row("spinBoxCheckerSize", 12, "checkerboardSize");
    row("spinBoxGridSpacing", 32, "gridSpacing");
    row("spinBoxNewWidth", 1024, "newWidth");
    row("spinBoxNewHeight", 333, "newHeight");
    row("spinBoxNewResolution", 300, "newImageResolution");
    row("checkBoxNewTransparent", true, "newImageTransparent");
    row("spinBoxBrushWidth", 7, "brushWidth");
    row("spinBoxSprayRadius", 50, "sprayRadius");
    row("spinBoxHistoryBudget", 256, "historyBudgetMegabytes");
    row("checkBoxMaximize", true, "maximizeOnStartup");
    row("checkBoxReopen", true, "reopenDocuments");
}

void TestPreferences::aSettingSurvivesARestart()
{
    RUN_ON_A_FIRST_START();
    QFETCH(QString, widget);
    QFETCH(QVariant, value);
    QFETCH(QString, setting);
    // Taken before the dialog opens, to show at the end that OK changed this one setting and no
    // other.
    const QMap<QString, QVariant> before = readBack();
    QVERIFY2(before.value(setting) != value, "the row must change the setting");
    prefsDialog dialog;
    QWidget *control = dialog.findChild<QWidget *>(widget);
    QVERIFY2(control, qPrintable(widget));
    setWidget(control, value);
    // The dialog is not shown; click() runs the OK handling directly, and the settings can be read
    // as soon as it returns.
    dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(readBack().value(setting), value);

    // The check above could pass on values held in memory alone. The child is a separate process,
    // so what it reports must have come from the store.
    const QMap<QString, QVariant> after = childReadBack();
    QVERIFY(!after.isEmpty());
    // Compared as text because JSON has a single number type: an int such as 71 may come back as
    // another numeric type, but reads "71" on both sides.
    QCOMPARE(after.value(setting).toString(), value.toString());
    // Nothing else changed on the way.
    for (auto it = before.begin(); it != before.end(); ++it)
        if (it.key() != setting)
            QCOMPARE(after.value(it.key()).toString(), it.value().toString());
}

void TestPreferences::optionsOpensAtDefaultValues()
{
    prefsDialog dialog;
    // Without a page asked for, the dialog opens on the tab at index 3; showPage() then has to
    // move it to another one.
    QCOMPARE(dialog.findChild<QTabWidget *>("tabWidget")->currentIndex(), 3);
    dialog.showPage(prefsDialog::DefaultValuesPage);
    QCOMPARE(dialog.findChild<QTabWidget *>("tabWidget")->currentWidget()->objectName(),
             QString("tab_5"));
    // Sized for its contents, far below the old 925 x 490.
    QVERIFY(dialog.width() < 900);
}

void TestPreferences::theStartFolderActs()
{
    QTemporaryDir documents;
    // Only the path matters here; the file itself is not created.
    const QString document = documents.filePath("photo.png");
    Settings::instance()->setStartFolder(pictures.path());
    // With this on, a document's own folder wins over the chosen one, and the chosen one serves
    // when there is no document. With it off, the chosen folder is used even for a document.
    Settings::instance()->setStartInDocumentFolder(true);
    QCOMPARE(StartFolder::forDocument(document), documents.path());
    QCOMPARE(StartFolder::forDocument(QString()), pictures.path());
    Settings::instance()->setStartInDocumentFolder(false);
    QCOMPARE(StartFolder::forDocument(document), pictures.path());
    // A chosen folder that has gone is passed over.
    Settings::instance()->setStartFolder(pictures.path() + "/gone");
    QVERIFY(StartFolder::forDocument(QString()) != pictures.path() + "/gone");
}

void TestPreferences::theCheckerboardActs()
{
    // Fully transparent, so every rendered pixel shows the checkerboard behind the image.
    QImage transparent(64, 64, QImage::Format_ARGB32_Premultiplied);
    transparent.fill(Qt::transparent);
    CanvasRenderer::Layers layers;
    // The layers hold a pointer to the image, so `transparent` has to live as long as they are
    // rendered.
    layers.image = &transparent;
    auto rendered = [&] {
        QPoint topLeft;
        return CanvasRenderer::render(layers, QTransform(), QRect(0, 0, 64, 64), &topLeft);
    };
    // The square at the origin takes the second colour. With squares of 4, pixel (4, 0) is one
    // square along and takes the first colour, and (4, 4) is one along and one down, so it is back
    // to the second.
    CanvasRenderer::setCheckerboard(4, Qt::yellow, Qt::blue);
    QImage picture = rendered();
    QCOMPARE(QColor(picture.pixel(0, 0)), QColor(Qt::blue));
    QCOMPARE(QColor(picture.pixel(4, 0)), QColor(Qt::yellow));
    QCOMPARE(QColor(picture.pixel(4, 4)), QColor(Qt::blue));
    // The next render must use the new size and colours at once. Pixels 15 and 16 lie on either
    // side of the first edge between squares of 16.
    CanvasRenderer::setCheckerboard(16, Qt::white, Qt::red);
    picture = rendered();
    QCOMPARE(QColor(picture.pixel(15, 0)), QColor(Qt::red));
    QCOMPARE(QColor(picture.pixel(16, 0)), QColor(Qt::white));
}

void TestPreferences::theToolDefaultsAct()
{
    // Both values are set before the window is built, since the test is about what the tool panels
    // start with.
    Settings::instance()->setBrushWidth(9);
    Settings::instance()->setSprayRadius(44);
    MainWindow window;
    QCOMPARE(window.findChild<PaintBrushSettingsWidget *>()->brushWidth(), 9);
    QCOMPARE(window.findChild<SprayCanSettingsWidget *>()->radius(), 44);
}

// Takes the place of QTEST_MAIN because this program plays two parts: it runs the tests, or, when
// childVariable is set, prints the settings as JSON and exits without running a test.
int main(int argc, char **argv)
{
    const QString childFolder = qEnvironmentVariable(childVariable);
    QApplication app(argc, argv);
    if (!childFolder.isEmpty()) {
        // The new run: reads the store as a start of the program does, and tells what it found.
        QCoreApplication::setOrganizationName(QStringLiteral("CanvaroTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_preferences"));
        // Has to come before readBack(): QSettings::setPath() does not affect QSettings objects
        // that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, childFolder);
        QJsonObject json;
        const QMap<QString, QVariant> values = readBack();
        for (auto it = values.begin(); it != values.end(); ++it)
            json.insert(it.key(), QJsonValue::fromVariant(it.value()));
        // The parent parses all of standard output as one JSON document, so the child must print
        // nothing else there.
        std::fputs(QJsonDocument(json).toJson().constData(), stdout);
        return 0;
    }
    TestPreferences test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preferences.moc"
