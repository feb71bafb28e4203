// The Filter menu's commands with settings, the filter bar's one-click filters, the gradient and
// Fade, driven through the real main window and its dialogs.

#include "CanvasMouse.h"
#include "ColorBoxWidget.h"
#include "DialogDriver.h"
#include "FilterDialog.h"
#include "Fixtures.h"
#include "MagickBridge.h"
#include "MainWindow.h"
#include "OperationProgress.h"
#include "PaintWidget.h"
#include "PixelFilters.h"
#include "ToolManager.h"
#include "ToolPalette.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <thread>

namespace {

// Smooth colours with a half-transparent band across the top and a blue block.
QImage bandedPhoto(int width, int height)
{
    // Only the rows above height / 4 are half transparent: in a 60 x 40 picture rows 0 to 9 get
    // alpha 128 and the rest 255. The division drops the remainder, so a height of 30 gives 7 such
    // rows.
    QImage image = withAlpha(
        photo(QSize(width, height)), [height](int, int y) { return y < height / 4 ? 128 : 255; },
        QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // In a 60 x 40 picture the block covers columns 30 to 41 and rows 20 to 29. It starts at half
    // the height, below the half-transparent band, so its hard edges lie in opaque pixels.
    painter.fillRect(QRect(width / 2, height / 2, width / 5, height / 4), Qt::blue);
    return image;
}

// QImage's == also compares the pixel format, so a premultiplied picture never equals a straight
// one. Both sides of a comparison go through here when only the colours and alpha should count.
QImage straight(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Keeps nothing but the alpha channel, so that two pictures with different colours can still be
// compared for the same transparency.
QImage alphaOf(const QImage &image)
{
    return image.convertToFormat(QImage::Format_Alpha8);
}

// Sets the named rows of the next filter dialog ("key=value;key=value") and presses OK or Cancel.
DialogDriver::Handler setAndClose(const QString &settings, bool accept,
                                  std::function<void(FilterDialog *)> inside = nullptr)
{
    // The handler keeps its own copies of the three arguments, because it runs only when a dialog
    // opens, after setAndClose() has returned. What a caller's `inside` captures by reference must
    // still be alive then.
    return [settings, accept, inside](QWidget *widget) {
        auto *dialog = qobject_cast<FilterDialog *>(widget);
        // Some other dialog is rejected rather than left open, which would keep its event loop
        // running and stall the test. A widget that is no dialog is left alone.
        if (!dialog) {
            if (auto *other = qobject_cast<QDialog *>(widget))
                other->reject();
            return;
        }
        // The pairs are applied in the order written. "action=0;amount=60" sets action to 0 and
        // then amount to 60, while an empty string skips the loop and leaves the dialog at the
        // values it opened with. A pair without "=" has no second part to read and must not be
        // passed.
        for (const QString &pair : settings.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList parts = pair.split(QLatin1Char('='));
            dialog->setValue(parts.at(0), parts.at(1).toInt());
        }
        // Runs after the values are set and before the dialog closes, the one moment when a test
        // can look at the preview of exactly these settings.
        if (inside)
            inside(dialog);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    };
}

} // namespace

// Qt Test runs each private slot as a test, once for every row of the slot with the same name and
// the ending _data. init() and cleanup() surround every such run, so no row inherits a window or
// document from the one before.
class TestFilterCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void filters_data();
    void filters();
    void cancelChangesNothing();
    void previewsOfPixelFiltersFollowZoomedOut_data();
    void previewsOfPixelFiltersFollowZoomedOut();

    void flattenBlendsOverTheSecondaryColour();
    void identityKernelIsTheIdentity();
    void edgesOfAFlatImageAreFlat();
    void noNoiseIsTheIdentity();
    void reliefOfAFlatImageIsMidGrey();
    void filtersDoWhatTheirNamesSay();
    void previewsDoNotWaitForTheLibrary();

    void fadeBlendsAndReplacesTheFilterStep_data();
    void fadeBlendsAndReplacesTheFilterStep();
    void fadeIsOnlyForTheLastStep();

    void gradientFollowsTheDrag();
    void escapeCancelsTheGradient();

private:
    // A new active document holding `image`, shown at 100 %.
    PaintWidget *openAtFullSize(const QImage &image)
    {
        // A null canvas is handed on instead of checked here, since a failed QVERIFY would leave
        // only this helper. The callers verify it.
        PaintWidget *canvas = openDocument(window, image);
        if (canvas)
            canvas->setZoom(QStringLiteral("100%"));
        return canvas;
    }
    QImage viewPicture(PaintWidget *canvas) const;

    // Created in init() and deleted in cleanup(), so it is valid only while a test runs.
    MainWindow *window = nullptr;
};

void TestFilterCommands::init()
{
    window = new MainWindow;
    window->resize(900, 700);
    window->show();
    // The tests grab the viewport and send it input, so the window has to be on the screen first.
    // If this fails, Qt Test skips the test function but still calls cleanup().
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Black and white are the starting point the tests count on:
    // flattenBlendsOverTheSecondaryColour() works out its expected colour from a white secondary.
    // A test that needs other colours sets them itself.
    window->findChild<ColorBoxWidget *>("colorBoxWidget")->setPrimaryColor(Qt::black);
    window->findChild<ColorBoxWidget *>("colorBoxWidget")->setSecondaryColor(Qt::white);
}

void TestFilterCommands::cleanup()
{
    // The flags are cleared while the subwindows still exist; deleting the main window destroys
    // them along with it.
    for (QMdiSubWindow *sub : window->findChild<QMdiArea *>("mdiArea")->subWindowList())
        sub->setWindowModified(false);
    delete window;
    window = nullptr;
}

QImage TestFilterCommands::viewPicture(PaintWidget *canvas) const
{
    // Grabs the viewport as it is painted, with a running preview included, which canvas->image()
    // does not show. RGB32 drops alpha, so two grabs are compared by visible colour alone.
    return canvas->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void TestFilterCommands::filters_data()
{
    // Each row must stream its values in the order of these columns and with their exact types.
    QTest::addColumn<QString>("actionName");
    // Rows with true must open one dialog and have a menu text ending in "..."; rows with false
    // must do neither.
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("settings");
    // False only skips the comparison of the alpha channels; it does not demand that alpha
    // changes.
    QTest::addColumn<bool>("keepsAlpha");
    // The preview at 100 % shows what OK then makes (the random ones differ each time).
    QTest::addColumn<bool>("previewIsResult");

    QTest::newRow("Noise, added") << "actionNoise" << true << "action=0;amount=60" << true << false;
    QTest::newRow("Noise, reduced") << "actionNoise" << true << "action=1;radius=2" << true << true;
    // A row without a dialog needs false in the last column: its handler never runs, so there is
    // no preview picture to compare.
    QTest::newRow("Dust Reduction") << "actionDustReduction" << false << "" << true << false;
    QTest::newRow("Relief") << "actionRelief" << true << "direction=3;depth=6" << true << true;
    QTest::newRow("Colour") << "actionColour" << true << "strength=80" << true << true;
    // The alpha of the 60 x 40 test picture jumps from 128 to 255 at row 10, inside the blocks of
    // rows 6 to 11. Averaging such a block mixes the two, so alpha is not compared.
    QTest::newRow("Pixelate") << "actionVisual_effect" << true << "effect=0;block=6" << false
                              << true;
    QTest::newRow("Spread") << "actionVisual_effect" << true << "effect=1;spread=3" << false
                            << false;
    QTest::newRow("Vignette") << "actionVisual_effect" << true << "effect=2;strength=90" << true
                              << true;
    QTest::newRow("Posterized edges")
        << "actionStylize" << true << "style=0;levels=3" << true << true;
    QTest::newRow("Threshold") << "actionStylize" << true << "style=1;level=100" << true << true;
    QTest::newRow("Glowing edges") << "actionStylize" << true << "style=2" << true << true;
    // Grain is noise too, yet the preview has to match the result here, so the grain must come out
    // the same each time it is computed.
    QTest::newRow("Aged Effect") << "actionAged_effect" << true << "grain=40;vignette=1" << true
                                 << true;
    QTest::newRow("Old Photography") << "actionOldPhoto" << false << "" << true << false;
    QTest::newRow("Raised frame") << "actionFrame" << true << "style=0;width=5" << true << true;
    QTest::newRow("Sunken frame") << "actionFrame" << true << "style=1;width=5" << true << true;
    // The frame covers part of the half-transparent rows at the top, so alpha is not expected to
    // survive, unlike with the two bevelled frames.
    QTest::newRow("Plain frame") << "actionFrame" << true << "style=2;width=5" << false << true;
    QTest::newRow("Flatten") << "actionFlatten" << false << "" << false << false;
    QTest::newRow("Edges") << "actionEdges" << true << "radius=1" << true << true;
    QTest::newRow("Canvas texture")
        << "actionTexture" << true << "texture=0;strength=80" << true << true;
    QTest::newRow("Paper texture") << "actionTexture" << true << "texture=1" << true << true;
    QTest::newRow("Brick texture") << "actionTexture" << true << "texture=2" << true << true;
    QTest::newRow("Other, sharpen") << "actionOther" << true << "preset=1" << true << true;
    QTest::newRow("Other, 5 x 5 box") << "actionOther" << true << "preset=4;size=1" << true << true;
}

// Takes one command through its whole life: preview in the open dialog, result after OK, one
// history step, undo and redo.
void TestFilterCommands::filters()
{
    QFETCH(QString, actionName);
    QFETCH(bool, dialog);
    QFETCH(QString, settings);
    QFETCH(bool, keepsAlpha);
    QFETCH(bool, previewIsResult);
    PaintWidget *canvas = openAtFullSize(bandedPhoto(60, 40));
    QVERIFY(canvas);
    QAction *command = action(window, actionName.toLatin1());
    QVERIFY(command->isEnabled());
    QCOMPARE(command->text().endsWith(QLatin1String("...")), dialog);
    const QImage before = canvas->image();
    const int steps = canvas->historySize();

    DialogDriver driver;
    QImage preview;
    bool imageUntouched = false;
    // The handler has to be queued before trigger(), because the checks right after that call
    // already expect the dialog to have been answered.
    driver.then(setAndClose(settings, true, [&](FilterDialog *) {
        // Lets the preview reach the screen before it is grabbed.
        QCoreApplication::processEvents();
        preview = viewPicture(canvas);
        // The outcome is kept in a flag and checked after the dialog has closed, since a failed
        // QVERIFY in the lambda would return from the lambda only and the test would go on.
        imageUntouched = canvas->image() == before && canvas->hasPreview();
    }));
    command->trigger();
    // For a command without a dialog the handler is still waiting: one pending and none seen. With
    // a dialog it is the other way round.
    QCOMPARE(driver.pending(), dialog ? 0 : 1);
    QCOMPARE(driver.seen.size(), dialog ? 1 : 0);
    if (dialog)
        QVERIFY(imageUntouched);
    QVERIFY(!canvas->hasPreview());

    const QImage result = canvas->image();
    QCOMPARE(result.size(), before.size());
    // The document started premultiplied and the filter leaves it as ARGB32. That is why the next
    // check converts both pictures: the change of format alone would make them unequal and hide a
    // filter that did nothing.
    QCOMPARE(result.format(), QImage::Format_ARGB32);
    QVERIFY(straight(result) != straight(before));
    if (keepsAlpha)
        QCOMPARE(alphaOf(result), alphaOf(before));
    QCOMPARE(canvas->historySize(), steps + 1);
    if (previewIsResult)
        QCOMPARE(preview, viewPicture(canvas));
    QVERIFY(action(window, "actionFade")->isEnabled());

    action(window, "actionUndo")->trigger();
    // Compared without conversion, so undo has to bring back the original format as well as the
    // pixels.
    QCOMPARE(canvas->image(), before);
    action(window, "actionRedo")->trigger();
    QCOMPARE(canvas->image(), result);
}

void TestFilterCommands::cancelChangesNothing()
{
    PaintWidget *canvas = openAtFullSize(bandedPhoto(40, 30));
    QVERIFY(canvas);
    const QImage before = canvas->image();
    const int steps = canvas->historySize();
    DialogDriver driver;
    // These are the ten commands that filters_data() marks as opening a dialog. A new one belongs
    // in both places.
    const char *const dialogs[] = {
        "actionNoise",       "actionRelief", "actionColour", "actionVisual_effect", "actionStylize",
        "actionAged_effect", "actionFrame",  "actionEdges",  "actionTexture",       "actionOther"};
    // All dialogs run on the same canvas, so anything a cancelled one leaves behind also fails the
    // checks of those after it. The name in the message tells which was the first.
    for (const char *name : dialogs) {
        driver.then(setAndClose(QString(), false));
        action(window, name)->trigger();
        QVERIFY2(canvas->image() == before, name);
        QVERIFY2(!canvas->hasPreview(), name);
    }
    // The driver counts over the whole loop, so a command that opened no dialog, and would pass
    // the checks above for that reason, is noticed here.
    QCOMPARE(driver.seen.size(), int(std::size(dialogs)));
    QCOMPARE(canvas->historySize(), steps);
    QVERIFY(!action(window, "actionFade")->isEnabled());
}

void TestFilterCommands::previewsOfPixelFiltersFollowZoomedOut_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("zoom");
    // Filters of each pixel alone, many of them by where it lies: the preview of the sampled
    // pixels is the sample of the result.
    QTest::newRow("Vignette, 50 %") << "actionVisual_effect"
                                    << "effect=2"
                                    << "50%";
    QTest::newRow("Frame, 37 %") << "actionFrame"
                                 << "style=0;width=9"
                                 << "37%";
    QTest::newRow("Plain frame, 250 %") << "actionFrame"
                                        << "style=2;width=3"
                                        << "250%";
    QTest::newRow("Texture, 50 %") << "actionTexture"
                                   << "texture=2;strength=90"
                                   << "50%";
    QTest::newRow("Aged Effect, 66 %") << "actionAged_effect"
                                       << "grain=60"
                                       << "66%";
    QTest::newRow("Colour, 50 %") << "actionColour"
                                  << ""
                                  << "50%";
}

// Compares the view during the preview with the view after OK, at zooms where a screen pixel is
// not one image pixel.
void TestFilterCommands::previewsOfPixelFiltersFollowZoomedOut()
{
    QFETCH(QString, actionName);
    QFETCH(QString, settings);
    QFETCH(QString, zoom);
    PaintWidget *canvas = openAtFullSize(bandedPhoto(150, 100));
    QVERIFY(canvas);
    // Replaces the 100 % set by openAtFullSize(). The events are processed so that the later grab
    // of the unfiltered view already shows the new zoom.
    canvas->setZoom(zoom);
    QCoreApplication::processEvents();
    DialogDriver driver;
    QImage preview;
    driver.then(setAndClose(settings, true, [&](FilterDialog *) {
        QCoreApplication::processEvents();
        preview = viewPicture(canvas);
    }));
    const QImage before = viewPicture(canvas);
    action(window, actionName.toLatin1())->trigger();
    QCOMPARE(driver.seen.size(), 1);
    // Proves that a preview was shown at all. With a faint filter the untouched view might be
    // close enough to the result to pass the tolerance below.
    QVERIFY(preview != before);
    const QImage applied = viewPicture(canvas);
    // Enlarged, a screen pixel shows image pixels without averaging them, so the match must be
    // exact. Of the rows above only the one at 250 % ends here.
    if (canvas->scale() >= 1.0f) {
        QCOMPARE(preview, applied);
        return;
    }
    // Zoomed out, the view shows averages of the pixels; the preview works on those, the
    // document on each pixel before it is averaged: close, not equal.
    QCOMPARE(preview.size(), applied.size());
    qint64 total = 0;
    for (int y = 0; y < applied.height(); ++y)
        for (int x = 0; x < applied.width(); ++x) {
            const QRgb p = preview.pixel(x, y), q = applied.pixel(x, y);
            // Each pixel counts with its worst channel: (10, 20, 30) against (12, 20, 27) adds 3.
            // The sum is 64 bits wide, so a large view cannot overflow it.
            total += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                               std::abs(qBlue(p) - qBlue(q))});
        }
    // The mean is taken over the whole grabbed viewport, not just the picture in it. It has to
    // stay below one level out of 255.
    const double mean = double(total) / (applied.width() * applied.height());
    QVERIFY2(mean < 1.0, qPrintable(QString::number(mean)));
}

void TestFilterCommands::flattenBlendsOverTheSecondaryColour()
{
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0, 128));
    PaintWidget *canvas = openAtFullSize(image);
    QVERIFY(canvas);
    action(window, "actionFlatten")->trigger();
    // Over the white secondary colour, red stays 255 and green and blue become 255 * (255 - 128) /
    // 255 = 127. The tolerance of 1 allows for different rounding.
    const QColor blended = canvas->image().pixelColor(5, 5);
    QCOMPARE(blended.alpha(), 255);
    QCOMPARE(blended.red(), 255);
    QVERIFY(qAbs(blended.green() - 127) <= 1);
    QVERIFY(qAbs(blended.blue() - 127) <= 1);

    // Now opaque, there is nothing to flatten: no step.
    const int steps = canvas->historySize();
    action(window, "actionFlatten")->trigger();
    QCOMPARE(canvas->historySize(), steps);
}

void TestFilterCommands::identityKernelIsTheIdentity()
{
    PaintWidget *canvas = openAtFullSize(bandedPhoto(30, 20));
    QVERIFY(canvas);
    const QImage before = straight(canvas->image());
    DialogDriver driver;
    // The kernel starts as the identity; a sharpen once chosen is remembered until changed back.
    driver.then(setAndClose(QStringLiteral("preset=1"), true));
    action(window, "actionOther")->trigger();
    QVERIFY(straight(canvas->image()) != before);
    action(window, "actionUndo")->trigger();
    // Opened with no settings, the dialog must show the sharpen chosen last time, although its
    // result was undone. Only the inner 3 x 3 of the 5 x 5 boxes is in use, which is why kernel00
    // is hidden and kernel22 is the centre.
    driver.then(setAndClose(QString(), true, [](FilterDialog *dialog) {
        QCOMPARE(dialog->findChild<QWidget *>("kernel00")->isVisible(), false);
        QCOMPARE(dialog->findChild<QSpinBox *>("kernel21")->value(), -1);
        // Zeroing the four neighbours and setting the centre to 3 leaves a sum of 3, which the
        // divisor takes over: 3 * p / 3 = p for each pixel. This shows the divisor at work, which
        // a centre of 1 would not.
        dialog->findChild<QSpinBox *>("kernel21")->setValue(0);
        dialog->findChild<QSpinBox *>("kernel23")->setValue(0);
        dialog->findChild<QSpinBox *>("kernel12")->setValue(0);
        dialog->findChild<QSpinBox *>("kernel32")->setValue(0);
        // The divisor follows the sum.
        dialog->findChild<QSpinBox *>("kernel22")->setValue(3);
        QCOMPARE(dialog->findChild<QSpinBox *>("divisorSpin")->value(), 3);
    }));
    action(window, "actionOther")->trigger();
    QCOMPARE(straight(canvas->image()), before);
}

// Only evenness is checked, not which colour comes out. The loop includes the border, so pixels
// missing beyond the picture's edge must not show up as an edge.
void TestFilterCommands::edgesOfAFlatImageAreFlat()
{
    QImage flat(30, 20, QImage::Format_ARGB32);
    flat.fill(QColor(90, 140, 200));
    PaintWidget *canvas = openAtFullSize(flat);
    QVERIFY(canvas);
    DialogDriver driver;
    driver.then(setAndClose(QStringLiteral("radius=2"), true));
    action(window, "actionEdges")->trigger();
    const QImage result = canvas->image();
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            QCOMPARE(result.pixel(x, y), result.pixel(0, 0));
}

void TestFilterCommands::noNoiseIsTheIdentity()
{
    PaintWidget *canvas = openAtFullSize(bandedPhoto(30, 20));
    QVERIFY(canvas);
    const QImage before = canvas->image();
    const int steps = canvas->historySize();
    DialogDriver driver;
    // Each of the five kinds of noise has to give back the very same picture at amount 0, format
    // included, and OK must then add no history step.
    for (int kind = 0; kind < 5; ++kind) {
        driver.then(setAndClose(QStringLiteral("action=0;amount=0;kind=%1").arg(kind), true));
        action(window, "actionNoise")->trigger();
        QCOMPARE(canvas->image(), before);
    }
    QCOMPARE(canvas->historySize(), steps);
}

void TestFilterCommands::reliefOfAFlatImageIsMidGrey()
{
    QImage flat(20, 20, QImage::Format_ARGB32);
    flat.fill(QColor(200, 30, 30));
    for (int direction = 0; direction < 8; ++direction) {
        // Calls the filter directly, without a dialog. With no difference between neighbours
        // neither direction nor depth matters, and the result is grey whatever the colour was. The
        // two opposite corners show that the border is handled as well.
        const QImage relief = PixelFilters::relief(flat, direction, 10);
        QCOMPARE(relief.pixel(0, 0), qRgb(128, 128, 128));
        QCOMPARE(relief.pixel(19, 19), qRgb(128, 128, 128));
    }
    // A bright square: lit from the top left, its top left edge is light and its bottom right dark.
    QPainter(&flat).fillRect(QRect(5, 5, 10, 10), Qt::white);
    // The square covers 5 to 14 in both directions, so (5, 5) and (14, 14) are its top left and
    // bottom right corners. Direction 4 is half way round the eight, so the corner that was light
    // turns dark.
    const QImage lit = PixelFilters::relief(flat, 0, 4);
    QVERIFY(qRed(lit.pixel(5, 5)) > 128);
    QVERIFY(qRed(lit.pixel(14, 14)) < 128);
    const QImage fromBelow = PixelFilters::relief(flat, 4, 4);
    QVERIFY(qRed(fromBelow.pixel(5, 5)) < 128);
}

void TestFilterCommands::filtersDoWhatTheirNamesSay()
{
    // Straight alpha from the start, so that filters given no strength can be compared with their
    // input directly.
    const QImage image = straight(bandedPhoto(40, 30));
    // The weights add up to 256, so the shift by 8 divides by their sum and a grey keeps its
    // value: 100 * 256 >> 8 = 100.
    const auto luminance = [](QRgb p) {
        return (77 * qRed(p) + 150 * qGreen(p) + 29 * qBlue(p)) >> 8;
    };

    // Pixelate: each aligned block holds one colour, the average of its pixels.
    QImage quad(4, 2, QImage::Format_ARGB32);
    quad.fill(Qt::black);
    quad.setPixel(0, 0, qRgb(200, 0, 0));
    quad.setPixel(1, 1, qRgb(0, 200, 0));
    // The left block holds one pixel with red 200, one with green 200 and two black ones: 200 / 4
    // = 50 in each of the two channels. The right block is black and must take nothing from its
    // neighbour.
    const QImage blocks = PixelFilters::pixelate(quad, 2);
    QCOMPARE(blocks.pixel(0, 0), qRgb(50, 50, 0));
    QCOMPARE(blocks.pixel(1, 1), qRgb(50, 50, 0));
    QCOMPARE(blocks.pixel(3, 0), qRgb(0, 0, 0));

    // Threshold: only black and white, the level itself still black.
    QImage ramp(256, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 256; ++x)
        ramp.setPixel(x, 0, qRgb(x, x, x));
    const QImage split = MagickBridge::instance()->threshold(ramp, 100);
    for (int x = 0; x < 256; ++x)
        QVERIFY2(split.pixel(x, 0) == (x <= 100 ? qRgb(0, 0, 0) : qRgb(255, 255, 255)),
                 qPrintable(QString::number(x)));

    // Colour: full strength takes the colour's hue and keeps each pixel's luminance where the
    // colour fits.
    QImage grey(3, 1, QImage::Format_ARGB32);
    grey.setPixel(0, 0, qRgb(100, 100, 100));
    grey.setPixel(1, 0, qRgb(128, 128, 128));
    grey.setPixel(2, 0, qRgb(150, 150, 150));
    // The tint's own luminance is (77 * 160 + 150 * 120 + 29 * 80) >> 8 = 127. The greys lie close
    // to that, so no channel has to be cut off to keep their luminance.
    const QImage tinted = PixelFilters::tint(grey, QColor(160, 120, 80), 100);
    for (int x = 0; x < 3; ++x) {
        QVERIFY(qAbs(luminance(tinted.pixel(x, 0)) - luminance(grey.pixel(x, 0))) <= 2);
        QVERIFY(qRed(tinted.pixel(x, 0)) > qBlue(tinted.pixel(x, 0)));
    }
    QCOMPARE(PixelFilters::tint(image, Qt::red, 0), image);

    // Vignette: the middle as it was, the corners darker.
    QImage white(41, 31, QImage::Format_ARGB32);
    white.fill(Qt::white);
    // The odd size gives the picture an exact middle pixel, (20, 15), which must stay pure white.
    const QImage vignetted = PixelFilters::vignette(white, 50, 80);
    QCOMPARE(vignetted.pixel(20, 15), qRgb(255, 255, 255));
    QVERIFY(qRed(vignetted.pixel(0, 0)) < 100);

    // Frames: a band of the width inside the edge; a bevel light at the top and left.
    const QImage framed = PixelFilters::plainFrame(image, 3, Qt::green);
    QCOMPARE(framed.pixel(2, 15), qRgb(0, 255, 0));
    QCOMPARE(framed.pixel(20, 27), qRgb(0, 255, 0));
    QCOMPARE(framed.pixel(3, 15), image.pixel(3, 15));
    QImage middle(20, 20, QImage::Format_ARGB32);
    middle.fill(QColor(128, 128, 128));
    const QImage raised = PixelFilters::bevel(middle, 4, true);
    const QImage sunken = PixelFilters::bevel(middle, 4, false);
    // The raised bevel is probed at the top and bottom, the sunken one at the left and right, so
    // the two lines cover all four sides between them.
    QVERIFY(qRed(raised.pixel(10, 1)) > 128 && qRed(raised.pixel(10, 18)) < 128);
    QVERIFY(qRed(sunken.pixel(1, 10)) < 128 && qRed(sunken.pixel(18, 10)) > 128);
    QCOMPARE(raised.pixel(10, 10), middle.pixel(10, 10));

    // Texture and aged effect do nothing at no strength; the textures repeat their tile.
    for (auto kind : {PixelFilters::Texture::Canvas, PixelFilters::Texture::Paper,
                      PixelFilters::Texture::Brick}) {
        QCOMPARE(PixelFilters::texture(image, kind, 0), image);
        // Larger than one tile of 256 in both directions, so that the probes a tile apart, at 5 +
        // 256 = 261 and 20 + 256 = 276, still lie inside.
        QImage flat(600, 300, QImage::Format_ARGB32);
        flat.fill(QColor(128, 128, 128));
        const QImage textured = PixelFilters::texture(flat, kind, 100);
        QCOMPARE(textured.pixel(5, 7), textured.pixel(5 + 256, 7));
        QCOMPARE(textured.pixel(300, 20), textured.pixel(300, 20 + 256));
        // A blank tile would repeat perfectly, so some variation is required too. Two pairs are
        // tried because two points of a real texture can happen to be equal.
        QVERIFY(textured.pixel(5, 7) != textured.pixel(130, 70) ||
                textured.pixel(5, 7) != textured.pixel(70, 150));
    }
    QCOMPARE(PixelFilters::aged(image, 0, 0, false), image);
    // Starts from a neutral grey with three equal channels, so the order red, green, blue can only
    // come from the ageing.
    const QImage sepia = PixelFilters::aged(grey, 100, 0, false);
    QVERIFY(qRed(sepia.pixel(1, 0)) > qGreen(sepia.pixel(1, 0)));
    QVERIFY(qGreen(sepia.pixel(1, 0)) > qBlue(sepia.pixel(1, 0)));
}

void TestFilterCommands::previewsDoNotWaitForTheLibrary()
{
    // A worker's long library operation holds the library; a preview on the GUI thread then
    // gets nothing at once instead of holding the window.
    QImage large(3000, 2500, QImage::Format_ARGB32);
    large.fill(QColor(20, 120, 200));
    // The worker uses `large` and `progress` by reference, so both have to outlive it; join()
    // below makes sure of that.
    OperationProgress progress;
    std::thread worker([&] {
        // Cancelling can end apply() with this exception. It has to be caught on the worker, since
        // an exception that leaves a std::thread's function terminates the program.
        try {
            MagickBridge::instance()->apply(&MagickBridge::despeckle, large, &progress);
        } catch (const OperationProgress::OperationCancelled &) {
        }
    });
    // Past the bridge's first step the library is taken.
    QTRY_VERIFY_WITH_TIMEOUT(progress.fraction() > 0, 20000);
    QImage small(20, 20, QImage::Format_ARGB32);
    small.fill(Qt::red);
    {
        // Applies only within this block. While the worker holds the library, the calls must
        // return a null picture rather than wait.
        const MagickBridge::NoWaitScope noWait;
        QVERIFY(MagickBridge::instance()->despeckle(small).isNull());
        QVERIFY(MagickBridge::instance()->threshold(small, 100).isNull());
    }
    // Cancelling first keeps join() from waiting for the whole large picture.
    progress.cancel();
    worker.join();
    // With the worker gone, the same kind of call gives a real picture, so the null ones above
    // came from the library being held and not from the scope itself.
    const MagickBridge::NoWaitScope noWait;
    QCOMPARE(MagickBridge::instance()->threshold(small, 100).size(), small.size());
}

// The two ends, 0 and 100, have exact expectations of their own; the values between them are
// compared with PixelFilters::blend().
void TestFilterCommands::fadeBlendsAndReplacesTheFilterStep_data()
{
    QTest::addColumn<QString>("filterAction");
    QTest::addColumn<int>("opacity");
    QTest::newRow("Solarize, none of it") << "actionSolarize" << 0;
    QTest::newRow("Solarize, half") << "actionSolarize" << 50;
    QTest::newRow("Old Photography, all of it") << "actionOldPhoto" << 100;
    QTest::newRow("Old Photography, a quarter") << "actionOldPhoto" << 25;
}

void TestFilterCommands::fadeBlendsAndReplacesTheFilterStep()
{
    QFETCH(QString, filterAction);
    QFETCH(int, opacity);
    PaintWidget *canvas = openAtFullSize(bandedPhoto(40, 30));
    QVERIFY(canvas);
    const QImage before = canvas->image();
    const int steps = canvas->historySize();
    QVERIFY(!action(window, "actionFade")->isEnabled());
    action(window, filterAction.toLatin1())->trigger();
    const QImage filtered = canvas->image();
    QVERIFY(action(window, "actionFade")->isEnabled());
    QCOMPARE(action(window, "actionFade")->text(), QString("Fade..."));

    DialogDriver driver;
    QImage preview;
    driver.then(setAndClose(QStringLiteral("opacity=%1").arg(opacity), true, [&](FilterDialog *) {
        QCoreApplication::processEvents();
        preview = viewPicture(canvas);
    }));
    action(window, "actionFade")->trigger();
    QCOMPARE(driver.seen.size(), 1);
    const QImage faded = canvas->image();
    if (opacity == 0)
        QCOMPARE(straight(faded), straight(before));
    else if (opacity == 100)
        QCOMPARE(faded, filtered);
    else
        QCOMPARE(straight(faded), straight(PixelFilters::blend(before, filtered, opacity)));
    // The canvas is at 100 %, so the preview must equal the final view at every opacity.
    QCOMPARE(preview, viewPicture(canvas));
    // A filter step can be faded once; Fade is unavailable afterwards even though the last step
    // still came from a filter.
    QVERIFY(!action(window, "actionFade")->isEnabled());

    // The fade took the filter's place: one undo goes back to before the filter.
    if (opacity != 0) {
        // A fade that added its own step would give steps + 2 here. With opacity 0 the document is
        // already back at the unfiltered picture, so there is nothing to undo.
        QCOMPARE(canvas->historySize(), steps + 1);
        action(window, "actionUndo")->trigger();
    }
    QCOMPARE(canvas->image(), before);
    // Positions count from 0, so a history of `steps` entries has its last one at steps - 1.
    QCOMPARE(canvas->historyPosition(), steps - 1);
}

void TestFilterCommands::fadeIsOnlyForTheLastStep()
{
    PaintWidget *canvas = openAtFullSize(bandedPhoto(40, 30));
    QVERIFY(canvas);
    // The same action serves all documents; its state is read anew after each change.
    QAction *fade = action(window, "actionFade");
    // Transforms are no filters.
    action(window, "actionFlip_Horizontal")->trigger();
    QVERIFY(!fade->isEnabled());
    action(window, "actionSolarize")->trigger();
    QVERIFY(fade->isEnabled());
    action(window, "actionUndo")->trigger();
    QVERIFY(!fade->isEnabled());
    // Redo puts the filtered picture back, but not the chance to fade it.
    action(window, "actionRedo")->trigger();
    QVERIFY(!fade->isEnabled());

    // A stroke after the filter takes Fade away.
    action(window, "actionDustReduction")->trigger();
    QVERIFY(fade->isEnabled());
    window->findChild<QToolButton *>("toolButtonPaintBrush")->click();
    canvasStroke(canvas, {QPoint(5, 5), QPoint(20, 20)});
    QVERIFY(!fade->isEnabled());

    // Each document has its own. (Solarize again would change nothing: every channel is below the
    // middle once solarized.)
    action(window, "actionSharpen")->trigger();
    QVERIFY(fade->isEnabled());
    // The new document becomes the active one and has no filter step, so Fade goes off although
    // the first document could still be faded.
    PaintWidget *other = openAtFullSize(bandedPhoto(20, 20));
    QVERIFY(other);
    QVERIFY(!fade->isEnabled());
}

void TestFilterCommands::gradientFollowsTheDrag()
{
    PaintWidget *canvas = openAtFullSize(bandedPhoto(50, 20));
    QVERIFY(canvas);
    auto *colours = window->findChild<ColorBoxWidget *>("colorBoxWidget");
    colours->setPrimaryColor(Qt::red);
    colours->setSecondaryColor(Qt::blue);
    auto *palette = window->findChild<ToolPalette *>();
    QVERIFY(palette);
    Tool *before = palette->currentTool();
    const int steps = canvas->historySize();

    QVERIFY(action(window, "actionGradient")->isEnabled());
    action(window, "actionGradient")->trigger();
    QVERIFY(palette->currentTool() != before);
    // The bend at (20, 12) must not matter: the gradient runs from the press at x = 10 to the
    // release at x = 40, both at y = 10.
    canvasStroke(canvas, {QPoint(10, 10), QPoint(20, 12), QPoint(40, 10)});
    QCoreApplication::processEvents();
    const QImage image = canvas->image();
    QCOMPARE(canvas->historySize(), steps + 1);
    // Before the start and past the end the colours continue unmixed. (10, 19) lies in the
    // starting column far from the drag, which shows that the colour is constant across the
    // direction.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(image.pixelColor(10, 19), QColor(Qt::red));
    QCOMPARE(image.pixelColor(45, 3), QColor(Qt::blue));
    // Column 25 is half way, (25 - 10) / (40 - 10) = 0.5, so red and blue are both about 128.
    const QColor middle = image.pixelColor(25, 5);
    QVERIFY(qAbs(middle.red() - 128) < 10 && qAbs(middle.blue() - 128) < 10);
    // The transparent band is filled too: the gradient is opaque.
    QCOMPARE(image.pixelColor(25, 0).alpha(), 255);
    // The gradient tool lasts for one drag, after which the earlier tool is back.
    QCOMPARE(palette->currentTool(), before);

    action(window, "actionUndo")->trigger();
    // Undo moves the position back but keeps the step for redo, so the size does not shrink.
    QCOMPARE(canvas->historySize(), steps + 1);
    QCOMPARE(canvas->historyPosition(), steps - 1);
}

void TestFilterCommands::escapeCancelsTheGradient()
{
    PaintWidget *canvas = openAtFullSize(bandedPhoto(50, 20));
    QVERIFY(canvas);
    auto *palette = window->findChild<ToolPalette *>();
    Tool *before = palette->currentTool();
    const QImage image = canvas->image();
    const int steps = canvas->historySize();
    // The first round presses Escape before any mouse button, the second in the middle of a drag.
    // Starting the command again also shows that the first cancel left it usable.
    for (bool dragging : {false, true}) {
        action(window, "actionGradient")->trigger();
        canvas->setFocus();
        if (dragging) {
            canvasSend(canvas, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton,
                       Qt::LeftButton);
            canvasSend(canvas, QEvent::MouseMove, QPoint(30, 10), Qt::NoButton, Qt::LeftButton);
        }
        QTest::keyClick(canvas->viewport(), Qt::Key_Escape);
        // The button is still down after Escape, so its release arrives later, as with a real
        // mouse. It must not finish the cancelled gradient.
        if (dragging)
            canvasSend(canvas, QEvent::MouseButtonRelease, QPoint(30, 10), Qt::LeftButton,
                       Qt::NoButton);
        QCoreApplication::processEvents();
        QCOMPARE(palette->currentTool(), before);
        QCOMPARE(canvas->image(), image);
        QCOMPARE(canvas->historySize(), steps);
    }
}

// Supplies main() with an application object. The .moc file has to be included below because the
// class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestFilterCommands)
#include "tst_filtercommands.moc"
