/*
 * Runs image commands in a real main window: a test opens a small generated picture, triggers an
 * action by name and checks the canvas, its pixels and its undo history. Handlers that answer a
 * dialog or message box are queued before the trigger. Tables of rows feed the commands that share
 * one course, with fillIn() turning a row's settings into widget values. Each run gets a new
 * window, while the settings go to a temporary place set up once before the first window.
 */
#include "ColorBoxWidget.h"
#include "Fixtures.h"
#include "ImageFile.h"
#include "ImageLoader.h"
#include "MainWindow.h"
#include "PaintWidget.h"
#include "Settings.h"

#include "app/AppTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {
// The expected pictures are built in this format because QImage's == also compares formats; most
// results can then be compared without conversion.
constexpr QImage::Format documentFormat = QImage::Format_ARGB32_Premultiplied;

// At the default size all 24 pixels differ, so a probed colour tells which source pixel arrived
// there. Beyond x = 8 or y = 5 the products pass 255 and qRgb() keeps only their low 8 bits, so
// colours can repeat.
QImage sample(int width = 6, int height = 4)
{
    QImage image(width, height, documentFormat);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(30 * x, 50 * y, 90));
    return image;
}

// Sets the dialog's widgets from "name=value" pairs separated by ";": spin boxes take numbers,
// combo boxes an index, check boxes 0 or 1, and a bare name clicks that button. Then OK.
void fillIn(QWidget *widget, const QString &settings)
{
    auto *dialog = qobject_cast<QDialog *>(widget);
    QVERIFY(dialog);
    // The order of the settings matters: "unitCombo=1;widthBox=200" switches to percent first, so
    // that 200 is then entered as a percentage.
    for (const QString &setting : settings.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // A bare name such as "anchor22" has no "=", so section() gives the whole text as the name
        // and an empty value, which the button branch ignores.
        const QString name = setting.section(QLatin1Char('='), 0, 0);
        const QString value = setting.section(QLatin1Char('='), 1);
        QObject *child = dialog->findChild<QObject *>(name);
        QVERIFY2(child, qPrintable(name));
        // The check box has to be tried before the plain button, because QCheckBox is a
        // QAbstractButton as well. The other way round it would be clicked, which toggles it,
        // instead of set to the value asked for.
        if (auto *spin = qobject_cast<QSpinBox *>(child))
            spin->setValue(value.toInt());
        else if (auto *real = qobject_cast<QDoubleSpinBox *>(child))
            real->setValue(value.toDouble());
        else if (auto *combo = qobject_cast<QComboBox *>(child))
            combo->setCurrentIndex(value.toInt());
        else if (auto *check = qobject_cast<QCheckBox *>(child))
            check->setChecked(value.toInt() != 0);
        else if (auto *button = qobject_cast<QAbstractButton *>(child))
            button->click();
    }
    dialog->accept();
}
} // namespace

class TestImageMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogCommands_data();
    void dialogCommands();
    void cancelledDialogChangesNothing();
    void rgbModeIsCheckedWhileNoReductionApplies();
    void sizesBeyondTheLimitAreRefused_data();
    void sizesBeyondTheLimitAreRefused();
    void automaticCropOfAUniformImageIsANote();
    void duplicateStartsAnEmptyHistory();
    void imageSizeOffersResamplingByImageSize();
    void revertReadsTheFileAgainAndCanBeUndone();
    void revertNeedsAFile();
    void copyrightSignsTheImageAndItsFiles();
    void imagePropertiesCountColoursAndKeepAResolution();

private:
    // Removed from the disk when the test object is destroyed, so the settings in it last for all
    // tests here.
    QTemporaryDir home;
    MainWindow *window = nullptr;
};

void TestImageMenu::initTestCase()
{
    // Runs once before the first init(), so no window is created with the user's own settings.
    useTemporarySettings(home, QStringLiteral("tst_imagemenu"));
}

void TestImageMenu::init()
{
    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestImageMenu::cleanup()
{
    for (QMdiSubWindow *sub : window->findChild<QMdiArea *>("mdiArea")->subWindowList())
        sub->setWindowModified(false);
    delete window;
    window = nullptr;
    // The limits are shared by the whole process, and sizesBeyondTheLimitAreRefused() lowers them.
    // Resetting them here works even if that test stops half way, since cleanup() runs after a
    // failure too.
    ImageLoader::setDefaultLimits(ImageLoader::defaultMaximumSide,
                                  ImageLoader::defaultMaximumPixels);
}

void TestImageMenu::dialogCommands_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QSize>("size");
    // A pixel of the result and its colour, to show the parameters arrived.
    QTest::addColumn<QPoint>("probe");
    // QRgb is an unsigned int, hence the column type. The value 0 stands for a fully transparent
    // pixel.
    QTest::addColumn<uint>("colour");
    const QImage image = sample();
    // Growing 6 x 4 to 10 x 7 from the bottom right moves the old corner to (10 - 6, 7 - 4) = (4,
    // 3). That pixel is black because dialogCommands() paints (0, 0) black.
    QTest::newRow("canvas size, bottom right") << "actionCanvas_Size"
                                               << "widthBox=10;heightBox=7;anchor22" << QSize(10, 7)
                                               << QPoint(4, 3) << uint(qRgb(0, 0, 0));
    // 200 % by 100 % of 6 x 4 is 12 x 4. Anchored at the top left, the picture ends at column 5,
    // so column 11 shows the white fill.
    QTest::newRow("canvas size in percent, secondary colour")
        << "actionCanvas_Size"
        << "unitCombo=1;widthBox=200;heightBox=100;anchor00;fillCombo=1" << QSize(12, 4)
        << QPoint(11, 0) << uint(qRgb(255, 255, 255));
    // Moved right by one, column 0 receives what leaves at column 5.
    QTest::newRow("offset with wrap") << "actionOffset"
                                      << "horizontalBox=1;verticalBox=0;wrapCheck=1" << QSize(6, 4)
                                      << QPoint(0, 2) << uint(image.pixel(5, 2));
    // Moved down by two, rows 0 and 1 are uncovered and become transparent.
    QTest::newRow("offset uncovering")
        << "actionOffset"
        << "horizontalBox=0;verticalBox=2;wrapCheck=0" << QSize(6, 4) << QPoint(3, 1) << 0u;
    // At 45 degrees the 4 rows shift by up to 4 * tan(45) = 4 columns, so the width becomes 6 + 4
    // = 10 and the corner at (9, 0) is left empty.
    QTest::newRow("skew") << "actionSkew"
                          << "horizontalBox=45" << QSize(10, 4) << QPoint(9, 0) << 0u;
    // The factor is the smaller of 3 / 6 and 3 / 4, so the result is 3 x 2. A probe of (-1, -1)
    // means that no pixel is checked.
    QTest::newRow("fit image") << "actionFit_Image"
                               << "widthBox=3;heightBox=3" << QSize(3, 2) << QPoint(-1, -1) << 0u;
    QTest::newRow("outside frame")
        << "actionOutside_frame"
        << "widthBox=2" << QSize(10, 8) << QPoint(0, 0) << uint(qRgb(0, 0, 0));
    // The picture grows by the shadow's offset to 9 x 6. Its last pixel, (8, 5), lies outside the
    // picture and shows the unblurred shadow alone.
    QTest::newRow("drop shadow") << "actionOutside_drop_shadow"
                                 << "horizontalBox=3;verticalBox=2;blurBox=0;opacityBox=100"
                                 << QSize(9, 6) << QPoint(8, 5) << uint(qRgb(0, 0, 0));
    QTest::newRow("transparent colour")
        << "actionTransparent_colour"
        << "toleranceBox=0" << QSize(6, 4) << QPoint(0, 0) << uint(0);
    QTest::newRow("indexed mode") << "actionIndexed_Mode"
                                  << "coloursBox=2;ditherCheck=0" << QSize(6, 4) << QPoint(-1, -1)
                                  << 0u;
}

void TestImageMenu::dialogCommands()
{
    QFETCH(QString, actionName);
    QFETCH(QString, settings);
    QFETCH(QSize, size);
    QFETCH(QPoint, probe);
    QFETCH(uint, colour);
    QImage image = sample();
    // The primary colour, black, is the one Transparent Colour starts with.
    image.setPixel(0, 0, qRgb(0, 0, 0));
    PaintWidget *canvas = openDocument(window, image);
    QVERIFY(canvas);
    window->findChild<ColorBoxWidget *>()->setSecondaryColor(Qt::white);
    const int steps = canvas->historySize();
    QVERIFY(action(window, actionName.toLatin1())->isEnabled());
    answerNextDialog<QDialog>([settings](QDialog *dialog) { fillIn(dialog, settings); });
    action(window, actionName.toLatin1())->trigger();
    // Keeps the event loop running until the step has arrived, for commands that finish after
    // trigger() has returned.
    QTRY_COMPARE(canvas->historySize(), steps + 1);
    QCOMPARE(canvas->image().size(), size);
    if (probe.x() >= 0)
        QCOMPARE(canvas->image().pixel(probe), QRgb(colour));
    // No single pixel is predictable after the reduction, so the different colours are counted
    // instead: the 24 of the sample must come down to exactly 2.
    if (actionName == "actionIndexed_Mode") {
        QSet<QRgb> colours;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                colours.insert(canvas->image().pixel(x, y));
        QCOMPARE(colours.size(), 2);
    }
    action(window, "actionUndo")->trigger();
    QCOMPARE(canvas->image(), image);
}

// Indexed Mode's step unchecks RGB Mode; undoing it, any later change or RGB Mode itself check it
// again, and redo brings the reduction back.
void TestImageMenu::rgbModeIsCheckedWhileNoReductionApplies()
{
    PaintWidget *canvas = openDocument(window, sample());
    QVERIFY(canvas);
    QAction *rgb = action(window, "actionRGB_Mode");
    QVERIFY(rgb->isEnabled());
    QVERIFY(rgb->isChecked());
    // Waits for the position and not the size of the history. The second call follows an undo,
    // where the new step takes the place of the undone one and the size need not grow.
    const auto reduce = [&] {
        const int position = canvas->historyPosition();
        answerNextDialog<QDialog>(
            [](QDialog *dialog) { fillIn(dialog, QStringLiteral("coloursBox=2;ditherCheck=0")); });
        action(window, "actionIndexed_Mode")->trigger();
        QTRY_COMPARE(canvas->historyPosition(), position + 1);
    };
    reduce();
    QVERIFY(!rgb->isChecked());
    action(window, "actionUndo")->trigger();
    QVERIFY(rgb->isChecked());
    action(window, "actionRedo")->trigger();
    QVERIFY(!rgb->isChecked());
    rgb->trigger();
    QVERIFY(rgb->isChecked());
    QCOMPARE(canvas->historyPosition(), canvas->historySize() - 1); // no step of its own

    action(window, "actionUndo")->trigger(); // back to the colourful picture, to reduce it again
    reduce();
    QVERIFY(!rgb->isChecked());
    // One new colour in the reduced picture stands for any later edit; the reduction no longer
    // describes the document.
    QImage painted = canvas->image();
    painted.setPixel(0, 0, qRgb(1, 2, 3));
    canvas->setImage(painted);
    QVERIFY(rgb->isChecked());
}

void TestImageMenu::cancelledDialogChangesNothing()
{
    PaintWidget *canvas = openDocument(window, sample());
    const int steps = canvas->historySize();
    for (const char *name : {"actionCanvas_Size", "actionSkew", "actionOffset", "actionFit_Image",
                             "actionOutside_frame", "actionIndexed_Mode"}) {
        answerNextDialog<QDialog>([](QDialog *dialog) { dialog->reject(); });
        action(window, name)->trigger();
        QCOMPARE(canvas->historySize(), steps);
        QVERIFY(!canvas->hasPreview());
    }
}

// The picture is 40 x 30 = 1200 pixels and the limit 2000. Canvas size asks for 60 x 60 = 3600 and
// the frame for 100 x 90 = 9000, so no side passes 100 and the pixel count alone is what refuses
// them.
void TestImageMenu::sizesBeyondTheLimitAreRefused_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("settings");
    QTest::newRow("canvas size") << "actionCanvas_Size"
                                 << "widthBox=60;heightBox=60";
    QTest::newRow("outside frame") << "actionOutside_frame"
                                   << "widthBox=30";
    QTest::newRow("drop shadow") << "actionOutside_drop_shadow"
                                 << "horizontalBox=50;verticalBox=50;blurBox=0";
    QTest::newRow("skew") << "actionSkew"
                          << "horizontalBox=60;verticalBox=60";
    // Only the start of this text is used, to pick the other branch in the handler; the names in
    // it are never looked up.
    QTest::newRow("image size") << "actionImage_Size"
                                << "pixelWvalue=60;pixelHvalue=60";
}

void TestImageMenu::sizesBeyondTheLimitAreRefused()
{
    QFETCH(QString, actionName);
    QFETCH(QString, settings);
    ImageLoader::setDefaultLimits(100, 2000);
    PaintWidget *canvas = openDocument(window, sample(40, 30));
    const int steps = canvas->historySize();
    answerNextDialog<QDialog>([settings](QDialog *dialog) {
        if (settings.startsWith("pixel")) {
            // The New dialog's boxes are in its chosen unit, pixels by default.
            dialog->findChild<QDoubleSpinBox *>("imageWvalue")->setValue(60);
            dialog->findChild<QDoubleSpinBox *>("imageHvalue")->setValue(60);
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            return;
        }
        fillIn(dialog, settings);
    });
    // Filled in through a reference when the message box appears, so it has to stay alive until
    // then. The timer is started before trigger() so that it can fire while that call is still
    // running a dialog.
    MessageBoxSeen seen;
    QTimer::singleShot(0, [&] { closeNextMessageBox(&seen); });
    action(window, actionName.toLatin1())->trigger();
    QTRY_VERIFY(seen.shown);
    QVERIFY2(seen.text.contains("largest image that opens"), qPrintable(seen.text));
    QCOMPARE(canvas->historySize(), steps);
}

// With nothing to tell a border from the content, the command leaves the document alone and
// explains itself in the status bar.
void TestImageMenu::automaticCropOfAUniformImageIsANote()
{
    QImage uniform(8, 8, documentFormat);
    uniform.fill(Qt::yellow);
    PaintWidget *canvas = openDocument(window, uniform);
    const int steps = canvas->historySize();
    action(window, "actionAutomatic_Crop")->trigger();
    QCOMPARE(canvas->historySize(), steps);
    QVERIFY(!window->findChild<QStatusBar *>()->currentMessage().isEmpty());

    // A framed image is cropped to its inside exactly.
    QImage framed(12, 10, documentFormat);
    framed.fill(Qt::white);
    const QImage inner = sample();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            framed.setPixel(x + 3, y + 2, inner.pixel(x, y));
    canvas->setImage(framed);
    action(window, "actionAutomatic_Crop")->trigger();
    QCOMPARE(canvas->image(), inner);
}

void TestImageMenu::duplicateStartsAnEmptyHistory()
{
    PaintWidget *canvas = openDocument(window, sample());
    // Gives the original a step to undo, so that the copy's empty history is not simply inherited
    // from an untouched document.
    canvas->setImage(sample(5, 5));
    action(window, "actionDuplicate")->trigger();
    PaintWidget *copy = window->activeCanvas();
    QVERIFY(copy && copy != canvas);
    QCOMPARE(copy->image(), canvas->image());
    QVERIFY(!copy->canUndo());
    QVERIFY(copy->filePath().isEmpty());
}

void TestImageMenu::imageSizeOffersResamplingByImageSize()
{
    for (const auto &[size, expected] :
         {std::pair<QSize, int>{QSize(64, 64), 0}, std::pair<QSize, int>{QSize(300, 200), 2}}) {
        QImage image(size, documentFormat);
        image.fill(QColor(20, 120, 220));
        PaintWidget *canvas = openDocument(window, image);
        // Stays -1 if the dialog is never answered, which matches neither expected index.
        int offered = -1;
        answerNextDialog<QDialog>([&](QDialog *dialog) {
            offered = dialog->findChild<QComboBox *>("resamplingCombo")->currentIndex();
            dialog->findChild<QDoubleSpinBox *>("imageWvalue")->setValue(size.width() * 2);
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        action(window, "actionImage_Size")->trigger();
        QTRY_COMPARE(canvas->image().width(), size.width() * 2);
        QCOMPARE(offered, expected);
        // A flat colour stays that colour whatever the resampling.
        QCOMPARE(canvas->image().pixel(canvas->image().width() / 2, size.height() / 2),
                 QColor(20, 120, 220).rgb());
    }
}

void TestImageMenu::revertReadsTheFileAgainAndCanBeUndone()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("photo.png");
    const QImage file = sample(20, 10);
    QVERIFY(file.save(path));
    QVERIFY(window->openFile(path));
    QTRY_VERIFY(window->activeCanvas());
    PaintWidget *canvas = window->activeCanvas();
    QTRY_VERIFY(action(window, "actionRevert")->isEnabled());
    // The edited picture has another size than the file's 20 x 10, so the size alone tells which
    // of the two is shown.
    canvas->setImage(sample(7, 7));
    const QImage edited = canvas->image();

    // Cancel first: nothing happens.
    answerNextDialog<QMessageBox>([](QMessageBox *box) { box->reject(); });
    action(window, "actionRevert")->trigger();
    QCOMPARE(canvas->image(), edited);

    // The button is found by its role, so the test does not depend on its wording.
    answerNextDialog<QMessageBox>([](QMessageBox *box) {
        for (QAbstractButton *button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::AcceptRole)
                button->click();
    });
    action(window, "actionRevert")->trigger();
    QTRY_COMPARE(canvas->image().size(), file.size());
    // The loaded picture's format may differ from the saved one's, so both are converted before
    // they are compared.
    QCOMPARE(canvas->image().convertToFormat(QImage::Format_ARGB32),
             file.convertToFormat(QImage::Format_ARGB32));
    action(window, "actionUndo")->trigger();
    QCOMPARE(canvas->image(), edited);
}

void TestImageMenu::revertNeedsAFile()
{
    openDocument(window, sample());
    QVERIFY(!action(window, "actionRevert")->isEnabled());
}

void TestImageMenu::copyrightSignsTheImageAndItsFiles()
{
    QImage white(120, 60, documentFormat);
    white.fill(Qt::white);
    PaintWidget *canvas = openDocument(window, white);
    answerNextDialog<QDialog>([](QDialog *dialog) {
        // Set before fillIn(), which closes the dialog at its end and has no branch for line
        // edits.
        dialog->findChild<QLineEdit *>("nameEdit")->setText("Jane Roe");
        fillIn(dialog, "cornerCombo=0;sizeBox=20;opacityBox=100");
    });
    action(window, "actionCopyright")->trigger();
    const QString expected = QStringLiteral("© %1 Jane Roe").arg(QDate::currentDate().year());
    QTRY_COMPARE(canvas->image().text("Copyright"), expected);
    QCOMPARE(Settings::instance()->copyrightName(), QStringLiteral("Jane Roe"));
    // Drawn in the bottom right corner, in the primary colour; the top left stays white.
    const QImage signedImage = canvas->image();
    // Each comparison adds 0 or 1. More than 20 dark pixels is a loose bound, as the exact shapes
    // depend on the font.
    int dark = 0;
    for (int y = 30; y < 60; ++y)
        for (int x = 40; x < 120; ++x)
            dark += qGray(signedImage.pixel(x, y)) < 128;
    QVERIFY(dark > 20);
    QCOMPARE(signedImage.pixel(5, 5), qRgb(255, 255, 255));

    // The next time, the name is offered again.
    QString offered;
    // The field must offer the complete line with sign, year and name. Rejecting the dialog leaves
    // the picture signed once.
    answerNextDialog<QDialog>([&offered](QDialog *dialog) {
        offered = dialog->findChild<QLineEdit *>("textEdit")->text();
        dialog->reject();
    });
    action(window, "actionCopyright")->trigger();
    QTRY_COMPARE(offered, expected);

    // PNG keeps it as a text chunk, JPEG as a comment.
    QTemporaryDir folder;
    for (const char *suffix : {"png", "jpg"}) {
        const QString path = folder.filePath(QStringLiteral("signed.") + suffix);
        QVERIFY(ImageFile::write(signedImage, path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // In UTF-8 the sign takes two bytes and the space one, so mid(3) leaves the year and name.
        // Those are plain ASCII and look the same in the file however the sign is encoded.
        QVERIFY2(file.readAll().contains(expected.toUtf8().mid(3)), suffix);
    }
}

void TestImageMenu::imagePropertiesCountColoursAndKeepAResolution()
{
    QImage image = sample();
    // One transparent pixel is enough for the answer "Yes". It replaces a colour that occurred
    // once, so the count stays at 23 + 1 = 24.
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    PaintWidget *canvas = openDocument(window, image);
    const int steps = canvas->historySize();
    QString size, colours, transparency;
    answerNextDialog<QDialog>([&](QDialog *dialog) {
        size = dialog->findChild<QLabel *>("sizeValue")->text();
        transparency = dialog->findChild<QLabel *>("transparencyValue")->text();
        auto *count = dialog->findChild<QLabel *>("coloursValue");
        // The count arrives after the dialog opens, so its label is read only once the placeholder
        // has gone.
        QTRY_VERIFY(count->text() != QStringLiteral("Counting..."));
        colours = count->text();
        // 300 pixels per inch, entered per centimetre.
        dialog->findChild<QComboBox *>("resolutionUnitCombo")->setCurrentIndex(1);
        dialog->findChild<QDoubleSpinBox *>("resolutionBox")->setValue(300 / 2.54);
        dialog->accept();
    });
    action(window, "actionImage_properties")->trigger();
    QTRY_COMPARE(canvas->historySize(), steps + 1);
    QCOMPARE(size, QStringLiteral("6 x 4 pixels"));
    QCOMPARE(transparency, QStringLiteral("Yes"));
    QCOMPARE(colours, QStringLiteral("24"));
    // 300 / 2.54 is 118.11 per centimetre, or 11811 per metre, the unit in which QImage keeps its
    // resolution.
    QCOMPARE(canvas->image().dotsPerMeterX(), 11811);
    QCOMPARE(canvas->image().pixel(3, 2), image.pixel(3, 2));
    action(window, "actionUndo")->trigger();
    // A new resolution changes no pixel but is a history step all the same, so undo has to restore
    // it.
    QCOMPARE(canvas->image().dotsPerMeterX(), image.dotsPerMeterX());
}

QTEST_MAIN(TestImageMenu)
#include "tst_imagemenu.moc"
