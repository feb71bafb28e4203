// The Adjust menu and the filter bar's quick adjustments through the real main window: each
// command is one history step with the adjustment's own result, on the GUI thread or a worker;
// a dialog previews on the document exactly what OK then makes of it, and Cancel or Esc leave
// image and history untouched.

#include "Adjustments.h"
#include "CanvasMouse.h"
#include "ColourButton.h"
#include "DialogDriver.h"
#include "Fixtures.h"
#include "JobRunner.h"
#include "MainWindow.h"
#include "PaintWidget.h"
#include "PixelMapper.h"
#include "ReplaceColourDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// Smooth colours with a half-transparent corner and a fully transparent one.
QImage cornersPhoto(const QSize &size)
{
    const int w = size.width();
    const int h = size.height();
    return withAlpha(
        photo(size),
        [w, h](int x, int y) {
            // The strict comparisons set where the corners end: at 120 x 90, alpha 120 covers x 0
            // to 23 and y 0 to 17, alpha 0 covers x 97 to 119 and y 73 to 89, and all the rest is
            // opaque.
            return x < w / 5 && y < h / 5 ? 120 : x > w * 4 / 5 && y > h * 4 / 5 ? 0 : 255;
        },
        QImage::Format_ARGB32_Premultiplied);
}

using Work = std::function<QImage(const QImage &)>;
using Setup = std::function<void(QWidget *dialog)>;

// Turns finished tables into a function of the image. The tables are captured by value because the
// callers pass temporaries that are gone before the function runs.
Work byTables(const ChannelTables &tables)
{
    return [tables](const QImage &image) { return PixelMapper::apply(image, tables, nullptr); };
}

// Searches all descendants by object name and type together, so a widget of the right name but
// another class counts as missing too. The warning then tells which name failed in which dialog.
template <typename T> T *child(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("No %s in %s", name, dialog->metaObject()->className());
    return found;
}

// Goes through setValue, so the dialog hears valueChanged as it would from a user's drag. Setting
// the value the slider already has sends no signal, and a value beyond the slider's range is
// clamped to it.
void setSlider(QWidget *dialog, const char *name, int value)
{
    child<QSlider>(dialog, name)->setValue(value);
}

// A command without a dialog: the action's object name, which also labels the test row, and a
// function that works out the expected result from the image as it was before.
struct OneClick
{
    const char *action;
    Work expected;
};

// Built anew by the data function and again by each row, which picks its entry by index. The order
// must therefore not depend on anything that changes between two calls.
QVector<OneClick> allOneClick()
{
    // The step counts hundredths of a gamma around the neutral 1.0: a step of 10 would give 0.9
    // down and 1.1 up. All three channels get the same value.
    const double gammaDown = (100 - Adjustments::gammaStep) / 100.0;
    const double gammaUp = (100 + Adjustments::gammaStep) / 100.0;
    return {
        {"actionAuto_levels",
         [](const QImage &image) { return Adjustments::autoLevelled(image, nullptr); }},
        {"actionAuto_contrast",
         [](const QImage &image) { return Adjustments::autoContrasted(image, nullptr); }},
        {"actionMore_shadows", byTables(Adjustments::moreShadows())},
        {"actionMore_highlights", byTables(Adjustments::moreHighlights())},
        {"actionNegative", byTables(Adjustments::negative())},
        {"actionDithering",
         [](const QImage &image) { return Adjustments::dithered(image, nullptr); }},
        {"actionBrightminus",
         byTables(Adjustments::brightnessContrast(-Adjustments::brightnessStep, 0))},
        {"actionBrightplus",
         byTables(Adjustments::brightnessContrast(Adjustments::brightnessStep, 0))},
        {"actionContrastminus",
         byTables(Adjustments::brightnessContrast(0, -Adjustments::contrastStep))},
        {"actionContrastplus",
         byTables(Adjustments::brightnessContrast(0, Adjustments::contrastStep))},
        {"actionSaturationminus",
         [](const QImage &image) {
             return Adjustments::hueSaturation(image, 0, -Adjustments::saturationStep, 0, nullptr);
         }},
        {"actionSaturationplus",
         [](const QImage &image) {
             return Adjustments::hueSaturation(image, 0, Adjustments::saturationStep, 0, nullptr);
         }},
        {"actionGammaCorrectminus", byTables(Adjustments::gamma(gammaDown, gammaDown, gammaDown))},
        {"actionGammaCorrectplus", byTables(Adjustments::gamma(gammaUp, gammaUp, gammaUp))},
    };
}

// A command that opens a dialog. `setup` works the controls while the dialog is open, and
// `expected` has to be written for the same values. Several entries may share one action, so
// `name` tells the rows apart.
struct WithDialog
{
    const char *name;
    const char *action;
    Setup setup;
    Work expected;
};

// A failed check inside a `setup` returns from that lambda only; the failure is recorded and the
// calling handler goes on. When a control value is changed here, the matching `expected` must
// change with it.
QVector<WithDialog> allWithDialog()
{
    // Shared by the setup and the expectation of Duotone. Both lambdas copy them, since they are
    // called after this function has returned.
    const QColor dark(10, 40, 90), light(250, 220, 150);
    return {
        {"Bright/Contrast", "actionBright_Contrast",
         [](QWidget *d) {
             setSlider(d, "sliderBrightness", 30);
             // The box drives the slider as well.
             child<QSpinBox>(d, "spinContrast")->setValue(-20);
         },
         byTables(Adjustments::brightnessContrast(30, -20))},
        {"Hue/Saturation", "actionHue_Saturation",
         [](QWidget *d) {
             setSlider(d, "sliderHue", 60);
             setSlider(d, "sliderSaturation", -30);
             setSlider(d, "sliderLightness", 10);
         },
         [](const QImage &image) {
             return Adjustments::hueSaturation(image, 60, -30, 10, nullptr);
         }},
        {"Colour Balance, two tones", "actionColour_balance",
         [](QWidget *d) {
             // The radio button chooses which tone the sliders edit, so it has to be checked
             // before the slider is moved. Shadows get 40 on the first slider and highlights -50
             // on the last; the tone between them is never selected and is expected as the default
             // {}.
             child<QRadioButton>(d, "radioShadows")->setChecked(true);
             setSlider(d, "sliderCyanRed", 40);
             child<QRadioButton>(d, "radioHighlights")->setChecked(true);
             // Each tone keeps its own values.
             QCOMPARE(child<QSlider>(d, "sliderCyanRed")->value(), 0);
             setSlider(d, "sliderYellowBlue", -50);
         },
         byTables(Adjustments::colourBalance({40, 0, 0}, {}, {0, 0, -50}))},
        {"Gamma Correct, one gamma", "actionGamma_correct",
         [](QWidget *d) { child<QDoubleSpinBox>(d, "spinGamma")->setValue(1.8); },
         byTables(Adjustments::gamma(1.8, 1.8, 1.8))},
        {"Gamma Correct, per channel", "actionGamma_correct",
         [](QWidget *d) {
             // Switched on before the colour sliders are moved. These count in hundredths: 150 is
             // expected as gamma 1.5 and 70 as 0.7, while green is left alone and expected at 1.0.
             child<QCheckBox>(d, "cbPerChannel")->setChecked(true);
             setSlider(d, "sliderRed", 150);
             setSlider(d, "sliderBlue", 70);
         },
         byTables(Adjustments::gamma(1.5, 1.0, 0.7))},
        {"Levels, red and all channels", "actionLevels",
         [](QWidget *d) {
             // Index 1 is red and index 0 all channels together. Going back to 0 must show an
             // input black of 0 rather than red's 30, which proves the sets are kept apart; the
             // output white and grey set afterwards belong to all channels.
             child<QComboBox>(d, "comboChannel")->setCurrentIndex(1);
             child<QSpinBox>(d, "spinInputBlack")->setValue(30);
             child<QComboBox>(d, "comboChannel")->setCurrentIndex(0);
             QCOMPARE(child<QSpinBox>(d, "spinInputBlack")->value(), 0);
             child<QSpinBox>(d, "spinOutputWhite")->setValue(200);
             child<QDoubleSpinBox>(d, "spinInputGrey")->setValue(1.5);
         },
         [] {
             // This lambda is called on the spot by the parentheses after it, so the tables are
             // worked out once while the list is built, and the entry holds the function made from
             // them.
             Adjustments::Levels master, red;
             master.outputWhite = 200;
             master.grey = 1.5;
             red.inputBlack = 30;
             return byTables(Adjustments::levels(master, red, {}, {}));
         }()},
        {"Swap RGB Channel", "actionSwap_RGB_channel",
         [](QWidget *d) { child<QComboBox>(d, "comboOrder")->setCurrentIndex(5); },
         [](const QImage &image) {
             // The order {2, 1, 0} exchanges the first and last channel and keeps green in the
             // middle; it must match entry 5 of the combo box.
             return Adjustments::swapChannels(image, {2, 1, 0}, nullptr);
         }},
        {"Replace Colour", "actionReplace_colour",
         [](QWidget *d) {
             // The photo needs pixels within 40 of this grey. Without them the command would
             // change nothing, and the test's check that the image differs afterwards would fail.
             child<ColourButton>(d, "buttonFrom")->setColour(QColor(120, 120, 120));
             child<ColourButton>(d, "buttonTo")->setColour(Qt::blue);
             setSlider(d, "sliderTolerance", 40);
         },
         [](const QImage &image) {
             return Adjustments::replaceColour(image, QColor(120, 120, 120), 40, Qt::blue, nullptr);
         }},
        {"Replace Colour Range", "actionReplace_colour_range",
         [](QWidget *d) {
             // The first hue is larger than the last, so the row covers a range that runs over the
             // end of the hue circle instead of one that simply rises.
             setSlider(d, "sliderFirstHue", 200);
             setSlider(d, "sliderLastHue", 20);
             setSlider(d, "sliderHueShift", -90);
             setSlider(d, "sliderSaturation", 40);
         },
         [](const QImage &image) {
             return Adjustments::replaceColourRange(image, 200, 20, -90, 40, nullptr);
         }},
        {"Duotone", "actionDuotone",
         [dark, light](QWidget *d) {
             child<ColourButton>(d, "buttonDark")->setColour(dark);
             child<ColourButton>(d, "buttonLight")->setColour(light);
         },
         [dark, light](const QImage &image) {
             return Adjustments::duotone(image, dark, light, nullptr);
         }},
        {"Posterize", "actionPosterize", [](QWidget *d) { setSlider(d, "sliderLevels", 3); },
         byTables(Adjustments::posterize(3))},
        {"Hue Variation, a thumbnail", "actionHue_variation",
         [](QWidget *d) { child<QToolButton>(d, "thumbnail120")->click(); },
         [](const QImage &image) { return Adjustments::hueSaturation(image, 120, 0, 0, nullptr); }},
    };
}

// Runs `handle` on the dialog and closes the dialog if a failed check left it open.
DialogDriver::Handler closing(DialogDriver::Handler handle)
{
    // A failed check in `handle` leaves that lambda early, before its accept or reject, and
    // control comes back here. The QPointer turns null if the dialog was destroyed in the
    // meantime, so it is tested before the dialog is touched again.
    return [handle](QWidget *dialog) {
        const QPointer<QWidget> guard = dialog;
        handle(dialog);
        // After accept or reject the dialog is hidden and nothing more is done. Still visible
        // means the handler stopped halfway, and rejecting lets the test go on to report its
        // failure.
        if (guard && guard->isVisible())
            qobject_cast<QDialog *>(dialog)->reject();
    };
}

// Renders the viewport as it would be painted now, preview included. The fixed format makes two
// grabs comparable, since QImages of different formats are never equal, and with RGB32 the alpha
// byte is ignored.
QImage shownView(PaintWidget *canvas)
{
    return canvas->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Qt Test calls init and cleanup around each data row, not just each function, so every row starts
// with a new main window and no document of an earlier row.
class TestAdjustCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void oneClickCommands_data();
    void oneClickCommands();
    void filterBarStepIsOneNotchOfItsDialog_data();
    void filterBarStepIsOneNotchOfItsDialog();
    void dialogPreviewsWhatOkApplies_data();
    void dialogPreviewsWhatOkApplies();
    void cancelAndEscapeChangeNothing_data();
    void cancelAndEscapeChangeNothing();
    void dialogOnTheWorkerForALargeImage();
    void replaceColourPicksOnTheCanvas();
    void commandsNeedADocument();

private:
    // Owned by the test: made in init, deleted and set back to null in cleanup.
    MainWindow *window = nullptr;
};

// The window is really shown and waited for, because the tests grab its views and send keys and
// clicks. If it is not exposed in time, the row fails here and its test body is skipped.
void TestAdjustCommands::init()
{
    window = new MainWindow;
    window->resize(900, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// Also runs after a failed row, so it is the place to undo whatever a test may have left set.
void TestAdjustCommands::cleanup()
{
    for (QMdiSubWindow *sub : window->findChild<QMdiArea *>()->subWindowList())
        sub->setWindowModified(false);
    delete window;
    window = nullptr;
    // The limit is static and would outlive the window. Tests that set it to 0 would otherwise
    // push the jobs of later rows onto a worker. At 1048576 pixels, the other images used here, up
    // to 900 x 640 = 576000, stay on the GUI thread.
    JobRunner::setInlinePixelLimit(qint64(1) << 20);
}

void TestAdjustCommands::oneClickCommands_data()
{
    // The row carries an index because OneClick is not registered as a meta type and cannot be a
    // column itself.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("onWorker");
    const QVector<OneClick> commands = allOneClick();
    for (int i = 0; i < commands.size(); ++i) {
        QTest::newRow(commands[i].action) << i << false;
        QTest::newRow(qPrintable(QString("%1 on a worker").arg(commands[i].action))) << i << true;
    }
}

void TestAdjustCommands::oneClickCommands()
{
    QFETCH(int, index);
    QFETCH(bool, onWorker);
    // Copies the entry, as the list it comes from is a temporary that ends with this statement.
    const OneClick command = allOneClick().at(index);
    if (onWorker)
        JobRunner::setInlinePixelLimit(0);
    PaintWidget *canvas = openDocument(window, cornersPhoto(QSize(120, 90)));
    QVERIFY(canvas);
    const QImage before = canvas->image();
    const int steps = canvas->historySize();
    QVERIFY(action(window, command.action)->isEnabled());

    action(window, command.action)->trigger();
    // Runs the event loop until the job has finished, which lets a worker's result arrive. For a
    // job done on the GUI thread the condition already holds and there is no wait.
    QTRY_VERIFY(!canvas->isBusy());
    QCOMPARE(canvas->image(), command.expected(before));
    // Without this, a command that does nothing would pass whenever its expected function does
    // nothing as well.
    QVERIFY(canvas->image() != before);
    // Exactly one step, so that the single undo below brings back the old image in full.
    QCOMPARE(canvas->historySize(), steps + 1);
    canvas->undo();
    QCOMPARE(canvas->image(), before);
}

void TestAdjustCommands::filterBarStepIsOneNotchOfItsDialog_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("slider");
    // Used twice: its sign chooses Page Up or Page Down, and it multiplies the page step in the
    // expected slider value.
    QTest::addColumn<int>("direction");
    QTest::newRow("Brightness (-)") << "actionBrightminus"
                                    << "actionBright_Contrast"
                                    << "sliderBrightness" << -1;
    QTest::newRow("Brightness (+)") << "actionBrightplus"
                                    << "actionBright_Contrast"
                                    << "sliderBrightness" << 1;
    QTest::newRow("Contrast (-)") << "actionContrastminus"
                                  << "actionBright_Contrast"
                                  << "sliderContrast" << -1;
    QTest::newRow("Contrast (+)") << "actionContrastplus"
                                  << "actionBright_Contrast"
                                  << "sliderContrast" << 1;
    QTest::newRow("Saturation (-)") << "actionSaturationminus"
                                    << "actionHue_Saturation"
                                    << "sliderSaturation" << -1;
    QTest::newRow("Saturation (+)") << "actionSaturationplus"
                                    << "actionHue_Saturation"
                                    << "sliderSaturation" << 1;
    QTest::newRow("Gamma Correct (-)") << "actionGammaCorrectminus"
                                       << "actionGamma_correct"
                                       << "sliderGamma" << -1;
    QTest::newRow("Gamma Correct (+)") << "actionGammaCorrectplus"
                                       << "actionGamma_correct"
                                       << "sliderGamma" << 1;
}

// A step of the filter bar does what one notch of the slider (a page step: Page Up or Down, or a
// click beside the handle) does in the dialog.
void TestAdjustCommands::filterBarStepIsOneNotchOfItsDialog()
{
    QFETCH(QString, step);
    QFETCH(QString, dialog);
    QFETCH(QString, slider);
    QFETCH(int, direction);
    PaintWidget *canvas = openDocument(window, cornersPhoto(QSize(80, 60)));
    QVERIFY(canvas);
    // No wait is needed: 80 x 60 is 4800 pixels, far below the inline limit, so the result is
    // there when trigger returns. The undo then gives the dialog the same starting image.
    action(window, step.toLatin1())->trigger();
    const QImage stepped = canvas->image();
    canvas->undo();

    DialogDriver driver;
    // Stays 0 unless the handler reaches the slider, so the check after the dialog also catches a
    // handler that never got that far.
    int notch = 0;
    driver.then(closing([&](QWidget *d) {
        auto *control = child<QSlider>(d, slider.toLatin1());
        notch = control->pageStep();
        const int start = control->value();
        control->setFocus();
        QTest::keyClick(control, direction > 0 ? Qt::Key_PageUp : Qt::Key_PageDown);
        // With a start of 0 and a page step of 10, direction -1 must give -10. The start needs a
        // full notch of room on either side, or the slider would stop at its end. Accept comes
        // last, so a mismatch leaves the dialog to be rejected.
        QCOMPARE(control->value(), start + direction * notch);
        qobject_cast<QDialog *>(d)->accept();
    }));
    action(window, dialog.toLatin1())->trigger();
    // The handler works on this function's locals by reference, so it has to be finished by now;
    // nothing pending shows that the dialog came up and was handled.
    QCOMPARE(driver.pending(), 0);
    QVERIFY(notch > 0);
    QCOMPARE(canvas->image(), stepped);
}

void TestAdjustCommands::dialogPreviewsWhatOkApplies_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("zoom");
    const QVector<WithDialog> commands = allWithDialog();
    for (int i = 0; i < commands.size(); ++i) {
        QTest::newRow(commands[i].name) << i << "100%";
        // Reduced, the view samples rows and columns apart, which the preview gets gathered.
        QTest::newRow(qPrintable(QString("%1 at 37%").arg(commands[i].name))) << i << "37%";
    }
}

void TestAdjustCommands::dialogPreviewsWhatOkApplies()
{
    QFETCH(int, index);
    QFETCH(QString, zoom);
    const WithDialog command = allWithDialog().at(index);
    // At 37% the larger picture still covers about 333 x 237 pixels of the view, enough for a mean
    // over the view to say something.
    PaintWidget *canvas =
        openDocument(window, cornersPhoto(zoom == "100%" ? QSize(160, 120) : QSize(900, 640)));
    QVERIFY(canvas);
    canvas->setZoom(zoom);
    const QImage before = canvas->image();
    const int steps = canvas->historySize();
    // Taken after the zoom is set, so that later differences in the view come from the adjustment
    // alone.
    const QImage unchangedView = shownView(canvas);

    DialogDriver driver;
    QImage previewed;
    bool imageUntouched = false;
    driver.then(closing([&](QWidget *d) {
        command.setup(d);
        // The preview must already stand once the controls are set, with no further step by the
        // user. It is grabbed before accept, which ends it.
        QVERIFY(canvas->hasPreview());
        previewed = shownView(canvas);
        // Compared while the dialog is open, because after OK both image and history are meant to
        // differ. The flag starts as false, so a handler that stopped early fails the check
        // outside.
        imageUntouched = canvas->image() == before && canvas->historySize() == steps;
        qobject_cast<QDialog *>(d)->accept();
    }));
    action(window, command.action)->trigger();
    QCOMPARE(driver.pending(), 0);
    QVERIFY(imageUntouched);
    QVERIFY(!canvas->hasPreview());

    QCOMPARE(canvas->image(), command.expected(before));
    QVERIFY(canvas->image() != before);
    QCOMPARE(canvas->historySize(), steps + 1);
    // What the preview showed is what the document shows now, pixel for pixel.
    const QImage applied = shownView(canvas);
    // Makes sure the adjustment is visible in this view at all; otherwise preview and result could
    // agree merely by both looking like the old image.
    QVERIFY(applied != unchangedView);
    if (zoom == "100%") {
        QCOMPARE(previewed, applied);
    } else {
        // Zoomed out, the view shows averages of the pixels; the preview works on those, the
        // document on each pixel before it is averaged: close, not equal.
        QCOMPARE(previewed.size(), applied.size());
        // Sums, for each pixel, the largest difference of its three channels: (10, 20, 30) against
        // (11, 18, 30) adds 2. The mean is taken over the whole view, so places where both grabs
        // agree lower it.
        qint64 total = 0;
        for (int y = 0; y < applied.height(); ++y)
            for (int x = 0; x < applied.width(); ++x) {
                const QRgb p = previewed.pixel(x, y), q = applied.pixel(x, y);
                const int d =
                    std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
                total += d;
            }
        const double mean = double(total) / (applied.width() * applied.height());
        QVERIFY2(mean < 1.0, qPrintable(QString::number(mean)));
    }
    canvas->undo();
    QCOMPARE(canvas->image(), before);
}

void TestAdjustCommands::cancelAndEscapeChangeNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("escape");
    const QVector<WithDialog> commands = allWithDialog();
    for (int i = 0; i < commands.size(); ++i) {
        QTest::newRow(qPrintable(QString("%1, Cancel").arg(commands[i].name))) << i << false;
        QTest::newRow(qPrintable(QString("%1, Esc").arg(commands[i].name))) << i << true;
    }
}

void TestAdjustCommands::cancelAndEscapeChangeNothing()
{
    QFETCH(int, index);
    QFETCH(bool, escape);
    const WithDialog command = allWithDialog().at(index);
    PaintWidget *canvas = openDocument(window, cornersPhoto(QSize(100, 70)));
    QVERIFY(canvas);
    // A redo step that must survive.
    canvas->setImage(cornersPhoto(QSize(100, 70)).mirrored());
    // Leaves the history one step below its newest entry. An adjustment that slipped into the
    // history would then show in its size or position, or by taking away the redo step.
    canvas->undo();
    const QImage before = canvas->image();
    const int size = canvas->historySize();
    const int position = canvas->historyPosition();
    const bool modified = canvas->isModified();
    const QImage view = shownView(canvas);

    DialogDriver driver;
    driver.then(closing([&](QWidget *d) {
        // The controls are moved first, so that there is a preview to take back; closing an
        // untouched dialog would prove little.
        command.setup(d);
        if (escape) {
            // Sent to the dialog itself, since QDialog turns Escape into reject. The other way out
            // presses the real Cancel button, so the button's connection is tested too.
            QTest::keyClick(d, Qt::Key_Escape);
        } else {
            auto *box = d->findChild<QDialogButtonBox *>();
            QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        }
    }));
    action(window, command.action)->trigger();
    QCOMPARE(driver.pending(), 0);
    QVERIFY(!canvas->hasPreview());
    QCOMPARE(canvas->image(), before);
    // Either the canvas still shares its pixel buffer with the copy taken before, or every byte
    // has to match, including those of fully transparent pixels.
    QVERIFY(canvas->image().constBits() == before.constBits() ||
            std::equal(before.constBits(), before.constBits() + before.sizeInBytes(),
                       canvas->image().constBits()));
    QCOMPARE(canvas->historySize(), size);
    QCOMPARE(canvas->historyPosition(), position);
    QCOMPARE(canvas->isModified(), modified);
    QVERIFY(canvas->canRedo());
    // The flag checked above only says the preview is gone; this shows that its pixels have left
    // the screen as well.
    QCOMPARE(shownView(canvas), view);
}

void TestAdjustCommands::dialogOnTheWorkerForALargeImage()
{
    // Needed because 900 x 700 is 630000 pixels, still below the 1048576 that cleanup sets, so the
    // size alone would not send the job to a worker.
    JobRunner::setInlinePixelLimit(0);
    PaintWidget *canvas = openDocument(window, cornersPhoto(QSize(900, 700)));
    QVERIFY(canvas);
    const QImage before = canvas->image();
    DialogDriver driver;
    driver.then(closing([](QWidget *d) {
        setSlider(d, "sliderHue", -45);
        qobject_cast<QDialog *>(d)->accept();
    }));
    action(window, "actionHue_Saturation")->trigger();
    // Asked straight after trigger, before the event loop runs again and can deliver the result.
    // While the job runs, the command must be disabled so that no second one starts on the same
    // document.
    QVERIFY(canvas->isBusy());
    QVERIFY(!action(window, "actionHue_Saturation")->isEnabled());
    QTRY_VERIFY(!canvas->isBusy());
    QCOMPARE(canvas->image(), Adjustments::hueSaturation(before, -45, 0, 0, nullptr));
}

void TestAdjustCommands::replaceColourPicksOnTheCanvas()
{
    QImage image = cornersPhoto(QSize(120, 80));
    // Lies outside both special corners, which at 120 x 80 end at x 23, y 15 and begin at x 97, y
    // 65, so the picked pixel is opaque.
    const QPoint spot(70, 30);
    const QColor picked = image.pixelColor(spot);
    PaintWidget *canvas = openDocument(window, image);
    QVERIFY(canvas);
    DialogDriver driver;
    QColor before, after;
    bool besideIgnored = false;
    driver.then(closing([&](QWidget *d) {
        auto *dialog = qobject_cast<ReplaceColourDialog *>(d);
        // Read before anything is picked. The check at the end expects the pixel at (60, 40), the
        // middle of the 120 x 80 image, as the colour the dialog opens with.
        before = child<ColourButton>(d, "buttonFrom")->colour();
        // A press beside the image picks nothing.
        besideIgnored = !dialog->pickAt(d->mapToGlobal(QPoint(-5000, -5000)));
        QTest::mouseClick(child<QPushButton>(d, "buttonPick"), Qt::LeftButton);
        // The button only starts the picking; the next press over the image supplies the colour
        // and ends it, as the check after the click confirms.
        QVERIFY(dialog->isPicking());
        // The dialog holds the mouse, so the press on the canvas comes to it.
        const QPoint global = canvas->viewport()->mapToGlobal(canvasViewPos(canvas, spot));
        QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier, d->mapFromGlobal(global));
        QVERIFY(!dialog->isPicking());
        // Read before reject, while the dialog and its button certainly still exist.
        after = child<ColourButton>(d, "buttonFrom")->colour();
        qobject_cast<QDialog *>(d)->reject();
    }));
    action(window, "actionReplace_colour")->trigger();
    QCOMPARE(driver.pending(), 0);
    QVERIFY(besideIgnored);
    QCOMPARE(before, image.pixelColor(60, 40));
    QCOMPARE(after, picked);
}

void TestAdjustCommands::commandsNeedADocument()
{
    // Has no handler queued; it is here only to record dialogs that appear.
    DialogDriver driver;
    for (const OneClick &command : allOneClick())
        QVERIFY2(!action(window, command.action)->isEnabled(), command.action);
    for (const WithDialog &command : allWithDialog()) {
        QVERIFY2(!action(window, command.action)->isEnabled(), command.action);
        // Triggered although disabled, to show that no dialog comes up this way either. Events are
        // processed afterwards so that a dialog opened with a delay would still be seen by the
        // driver.
        action(window, command.action)->trigger();
    }
    QCoreApplication::processEvents();
    QVERIFY(driver.seen.isEmpty());
}

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestAdjustCommands)
#include "tst_adjustcommands.moc"
