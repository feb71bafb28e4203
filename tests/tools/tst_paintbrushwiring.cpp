/*
 * Follows settings from the visible widgets to what the brush really paints. The tests operate
 * buttons, sliders and the colour box in a live main window, then draw with the brush that
 * ToolManager hands out and examine the pixels. Most use strokeOnImage(), which needs no document;
 * the last sends mouse events to a canvas and follows the stroke into history, the modified mark
 * and undo. init() builds a new window for every test, while the brush comes from the ToolManager
 * instance and not from the window.
 */
#include "ColorBoxWidget.h"
#include "MainWindow.h"
#include "PaintBrushSettingsWidget.h"
#include "PaintBrushTool.h"
#include "PaintWidget.h"
#include "ToolDriver.h"
#include "ToolManager.h"

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

// The brush as the main window wires it: its panel in the settings dock, the panel's values and the
// colour box's colours reaching the one brush instance.
class TestPaintBrushWiring : public QObject
{
    Q_OBJECT

private:
    // Finds a descendant of the window by type and object name and ends the whole run if there is
    // none, so callers can use the result without a null check. QVERIFY would not do here, because
    // it returns without a value.
    template <class T> T *child(const char *name) const
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no %s in the main window", name);
        return found;
    }

    // A stroke with `button` on a fresh white image through the shared brush.
    QImage strokeOnImage(const QVector<QPoint> &points, Qt::MouseButton button = Qt::LeftButton)
    {
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        ToolDriver drive(brush, &image);
        drive.stroke(points, button);
        return image;
    }

    MainWindow *window = nullptr;
    PaintBrushTool *brush = nullptr;
    PaintBrushSettingsWidget *panel = nullptr;

private slots:
    void init();
    void cleanup();
    void panelShownOnlyForBrush();
    void panelValuesReachBrushWithoutDocument();
    void colourBoxColoursReachBrush();
    void strokeOnActiveDocument();
};

void TestPaintBrushWiring::init()
{
    window = new MainWindow;
    window->show();
    brush = ToolManager::instance()->paintBrushTool();
    panel = child<PaintBrushSettingsWidget>("PaintBrushSettingsWidget");
}

void TestPaintBrushWiring::cleanup()
{
    // The panel is a descendant of the window and is deleted with it; init() fetches the new
    // window's panel before the next test.
    delete window;
    window = nullptr;
}

void TestPaintBrushWiring::panelShownOnlyForBrush()
{
    auto *brushButton = child<QToolButton>("toolButtonPaintBrush");
    QVERIFY(!panel->isVisible());
    // The panel is still hidden at this point but must already sit inside the settings dock.
    QVERIFY(child<QDockWidget>("dockWidgetSettings")->isAncestorOf(panel));

    brushButton->click();
    QVERIFY(brushButton->isChecked());
    QVERIFY(panel->isVisible());

    // Clicking the checked button again keeps the brush selected.
    brushButton->click();
    QVERIFY(brushButton->isChecked());
    QVERIFY(panel->isVisible());

    // Choosing another tool has to do both: uncheck the brush's button and hide its panel.
    child<QToolButton>("toolButtonPointer")->click();
    QVERIFY(!brushButton->isChecked());
    QVERIFY(!panel->isVisible());
}

void TestPaintBrushWiring::panelValuesReachBrushWithoutDocument()
{
    // No document has been added, so the values must travel from the panel to the brush without a
    // canvas in between.
    child<QSlider>("sliderRadius")->setValue(5);
    child<QToolButton>("buttonSquareCap")->click();
    // Squares of 5 at left edges 8 to 16: the slider value is the pen width, the tip is square.
    QCOMPARE(changedRect(strokeOnImage({{10, 10}, {20, 10}}), Qt::white),
             QRect(QPoint(8, 8), QPoint(20, 12)));
    QCOMPARE(brush->cursor().pixmap().width(), 5);

    child<QToolButton>("buttonRoundCap")->click();
    child<QCheckBox>("cbAntialias")->click();
    const QImage smooth = strokeOnImage({{3, 3}, {35, 25}});
    // Pixels that are neither white nor black are blends, which antialiasing leaves along the
    // edges of a slanted stroke; at width 5 there must be more than 10 of them.
    QVERIFY(smooth.width() * smooth.height() - countPixels(smooth, Qt::white) -
                countPixels(smooth, Qt::black) >
            10);

    // A second click toggles antialiasing off again. With the round cap chosen above and width 1
    // below, the shared brush also ends up with the values a new panel starts with.
    child<QCheckBox>("cbAntialias")->click();
    child<QSlider>("sliderRadius")->setValue(1);
    const QImage plain = strokeOnImage({{3, 3}, {35, 25}});
    // Without antialiasing each pixel is exactly white or exactly black, so nothing remains after
    // subtracting both counts.
    QCOMPARE(plain.width() * plain.height() - countPixels(plain, Qt::white) -
                 countPixels(plain, Qt::black),
             0);
}

void TestPaintBrushWiring::colourBoxColoursReachBrush()
{
    // Every start hands out black and red.
    QVERIFY(countPixels(strokeOnImage({{5, 5}, {30, 5}}), Qt::black) > 0);
    QVERIFY(countPixels(strokeOnImage({{5, 5}, {30, 5}}, Qt::RightButton), Qt::red) > 0);

    auto *colorBox = child<ColorBoxWidget>("colorBoxWidget");
    colorBox->setPrimaryColor(Qt::blue);
    colorBox->setSecondaryColor(Qt::green);
    const QImage left = strokeOnImage({{5, 5}, {30, 5}});
    const QImage right = strokeOnImage({{5, 5}, {30, 5}}, Qt::RightButton);
    QVERIFY(countPixels(left, Qt::blue) > 0);
    // The new colour must replace the old one, so finding blue is not enough: no black pixel may
    // be left.
    QCOMPARE(countPixels(left, Qt::black), 0);
    QVERIFY(countPixels(right, Qt::green) > 0);
    QCOMPARE(countPixels(right, Qt::red), 0);
}

void TestPaintBrushWiring::strokeOnActiveDocument()
{
    auto *canvas = new PaintWidget(QSize(100, 80));
    // The canvas becomes a child of the subwindow found below, so it is deleted together with the
    // window in cleanup().
    window->addDocument(canvas);
    QMdiSubWindow *document = qobject_cast<QMdiSubWindow *>(canvas->parentWidget());
    QVERIFY(document);
    child<QToolButton>("toolButtonPaintBrush")->click();

    QWidget *viewport = canvas->viewport();
    auto send = [&](QEvent::Type type, QPoint point, Qt::MouseButton button,
                    Qt::MouseButtons held) {
        // Adding 0.5 aims at the middle of the image pixel, so (10, 40) becomes scene point (10.5,
        // 40.5) and rounding does not tip it into a neighbour.
        const QPoint pos = canvas->mapFromScene(QPointF(point) + QPointF(0.5, 0.5));
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    // A mouse event names the button that caused it and, separately, the buttons held. The moves
    // have no causing button but keep the left one held, and the release no longer lists it as
    // held.
    send(QEvent::MouseButtonPress, {10, 40}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {50, 40}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, {90, 40}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {90, 40}, Qt::LeftButton, Qt::NoButton);

    QVERIFY(countPixels(canvas->image(), Qt::black) > 0);
    // The starting image and one entry for the whole stroke, although it was made of two moves.
    QCOMPARE(canvas->historySize(), 2);
    QVERIFY(document->isWindowModified());
    auto *undo = child<QAction>("actionUndo");
    QVERIFY(undo->isEnabled());

    undo->trigger();
    // A single undo must clear the complete stroke, so all 8000 pixels are white again.
    QCOMPARE(countPixels(canvas->image(), Qt::white), 100 * 80);
}

QTEST_MAIN(TestPaintBrushWiring)
#include "tst_paintbrushwiring.moc"
