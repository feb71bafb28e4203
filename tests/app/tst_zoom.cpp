/*
 * Checks how the main window's zoom box, menu actions, shortcuts, wheel and automatic fitting act
 * on the scale of open documents. Each test gets a new window on temporary settings, opens
 * canvases through one helper that waits until they are laid out and painted, then compares the
 * canvas's scale with what the box shows. That wait matters, because a fitted scale depends on the
 * final size of the view. Expected fits are therefore worked out from the live view or read before
 * a change, while preset steps are compared with fixed numbers.
 */
#include "AppTestSupport.h"
#include "EventLoopWaits.h"
#include "MainWindow.h"
#include "PaintWidget.h"
#include "ZoomBox.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    // Nothing removes the filter by hand: Qt drops it when the counter is destroyed, so a counter
    // may live on the stack while the widget lives on.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget, which still paints itself.
        return false;
    }
};
} // namespace

class TestZoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls init and cleanup around each test and, for tests with a _data function, around
    // each row, so no row inherits the zoom or documents of the one before.
    void init();
    void cleanup();

    void zoomBoxEntries();
    void openingFitsTheRealView_data();
    void openingFitsTheRealView();
    void activatingShowsEachDocumentsZoom();
    void ctrlWheelShowsItsZoom();
    void choosingAPresetZoomsTheCanvas();
    void zoomSteps_data();
    void zoomSteps();
    void originalSizeAndFit();
    void zoomCommandsWaitForADocument();
    void shortcuts_data();
    void shortcuts();
    void ctrlWCloseTheActiveDocument();
    void autoZoomRefitsOnResizeUntilTheUserZooms();

private:
    PaintWidget *addDocument(const QSize &size);
    // The name is the action's object name, not its text. An unknown name gives null, so callers
    // must pass one that the window has.
    QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
    void trigger(const char *name) { action(name)->trigger(); }
    QMdiArea *area() const { return window->findChild<QMdiArea *>("mdiArea"); }

    QTemporaryDir folder;
    MainWindow *window = nullptr;
    // A child of the window, so it is valid only between init and the deletion in cleanup.
    QComboBox *zoom = nullptr;
};

// Runs once, before init makes the first window, so that the settings are already redirected when
// a MainWindow is constructed.
void TestZoom::initTestCase()
{
    QVERIFY(folder.isValid());
    useTemporarySettings(folder, QStringLiteral("tst_zoom"));
}

void TestZoom::init()
{
    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    zoom = window->findChild<QComboBox *>("zoomCombo");
    QVERIFY(zoom);
}

void TestZoom::cleanup()
{
    delete window;
    window = nullptr;
}

// Opens a canvas of the given size and returns it once its scale can be relied on. The wait has
// three parts: exposed, painted at least once, layouts at rest. A timeout only warns, since
// QVERIFY returns without a value and can't be used in a function that returns a pointer; the
// caller's own checks then fail.
PaintWidget *TestZoom::addDocument(const QSize &size)
{
    auto *canvas = new PaintWidget(size);
    // Attached before the document is added, so the first paint can't be missed. The viewport is
    // watched because a scroll area's contents are painted there.
    PaintCounter painted(canvas->viewport());
    window->addDocument(canvas);
    // The fit follows the view until its window is laid out and painted.
    if (!QTest::qWaitForWindowExposed(canvas) ||
        !QTest::qWaitFor([&painted] { return painted.count > 0; }, EventLoopWaits::deadlineMs) ||
        !EventLoopWaits::layoutsSettled())
        qWarning("the document was not shown");
    return canvas;
}

void TestZoom::zoomBoxEntries()
{
    QStringList texts;
    for (int i = 0; i < zoom->count(); ++i)
        texts << zoom->itemText(i);
    // The positions matter to other tests: 33% is entry 4, 50% is entry 5 and 100% is entry 9.
    // Entry 0 carries a zoom that is no preset, such as 80% or 110%. The other blank texts, at 1,
    // 8 and 10, take up an index too.
    QCOMPARE(texts, QStringList({"", "", "10%", "25%", "33%", "50%", "66%", "75%", "", "100%", "",
                                 "200%", "300%", "400%", "500%", "600%", "800%"}));
    QCOMPARE(zoom->currentIndex(), 0);
    QCOMPARE(zoom->focusPolicy(), Qt::NoFocus);
    QVERIFY(!zoom->isEditable());
    QVERIFY(zoom->isVisibleTo(window));
}

void TestZoom::openingFitsTheRealView_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<QSize>("imageSize");

    QTest::newRow("photo in the default window") << QSize(1082, 645) << QSize(1200, 900);
    QTest::newRow("640 x 480 in the default window") << QSize(1082, 645) << QSize(640, 480);
    QTest::newRow("photo in a large window") << QSize(1580, 980) << QSize(1200, 900);
    // Here the width decides: the scale can be at most 700 / 3000, about 0.23, although the height
    // alone would leave room for 100%.
    QTest::newRow("wide image in a narrow window") << QSize(700, 645) << QSize(3000, 400);
    // Both ratios are above 1, so the cap at 1 applies and the image is not enlarged.
    QTest::newRow("small image stays at 100%") << QSize(1082, 645) << QSize(300, 200);
}

void TestZoom::openingFitsTheRealView()
{
    QFETCH(QSize, windowSize);
    QFETCH(QSize, imageSize);
    window->resize(windowSize);
    // The document area takes its share of the new size through the window's layouts.
    QVERIFY(EventLoopWaits::layoutsSettled());
    PaintWidget *canvas = addDocument(imageSize);
    // The viewport's size as it would be without scroll bars. With a room of 900 x 450, for
    // example, a 1200 x 900 image gives min(0.75, 0.5) = 0.5.
    const QSize room = canvas->maximumViewportSize();
    const float expected = qMin(1.0f, qMin(float(room.width()) / imageSize.width(),
                                           float(room.height()) / imageSize.height()));
    // A tolerance of 0.002 is 2.4 pixels across a 1200 pixel wide image.
    QVERIFY2(qAbs(canvas->scale() - expected) < 0.002f,
             qPrintable(QStringLiteral("%1 for %2").arg(canvas->scale()).arg(expected)));
    QVERIFY(!canvas->horizontalScrollBar()->isVisible());
    QVERIFY(!canvas->verticalScrollBar()->isVisible());
    QCOMPARE(zoom->currentText(), ZoomBox::zoomText(canvas->scale()));
}

void TestZoom::activatingShowsEachDocumentsZoom()
{
    PaintWidget *first = addDocument(QSize(800, 600));
    first->setZoom(QStringLiteral("80%"));
    PaintWidget *second = addDocument(QSize(1280, 960));
    second->setZoom(QStringLiteral("50%"));
    // The list is in order of creation, so first() is the 800 x 600 document and last() the other,
    // whichever is active.
    area()->setActiveSubWindow(area()->subWindowList().first());
    QCOMPARE(zoom->currentIndex(), 0);
    QCOMPARE(zoom->currentText(), QStringLiteral("80%"));
    area()->setActiveSubWindow(area()->subWindowList().last());
    QCOMPARE(zoom->currentText(), QStringLiteral("50%"));
    QCOMPARE(zoom->currentIndex(), 5);
    area()->setActiveSubWindow(area()->subWindowList().first());

    // A document that is not the active one does not write its zoom into the box.
    second->fitToView();
    QCOMPARE(zoom->currentText(), QStringLiteral("80%"));

    // Closing one activates the other; closing the last leaves the box as it was.
    area()->subWindowList().first()->close();
    QCOMPARE(zoom->currentText(), ZoomBox::zoomText(second->scale()));
    // With the first document gone, first() now means the second one.
    area()->subWindowList().first()->close();
    QVERIFY(area()->subWindowList().isEmpty());
}

void TestZoom::ctrlWheelShowsItsZoom()
{
    PaintWidget *canvas = addDocument(QSize(300, 200));
    const QPointF centre(canvas->viewport()->rect().center());
    // An angle delta of 120 is one notch of a usual wheel. The image opens at 100%, so one notch
    // up gives 110%, which is no preset and shows in entry 0.
    QWheelEvent notch(centre, QPointF(canvas->viewport()->mapToGlobal(centre.toPoint())), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas->viewport(), &notch);
    QCOMPARE(zoom->currentIndex(), 0);
    QCOMPARE(zoom->currentText(), QStringLiteral("110%"));
}

void TestZoom::choosingAPresetZoomsTheCanvas()
{
    PaintWidget *canvas = addDocument(QSize(300, 200));
    zoom->setCurrentIndex(4);
    // Changing the index from code does not emit textActivated, which Qt keeps for the user's
    // choice, so the test emits it itself.
    emit zoom->textActivated(zoom->currentText());
    QCOMPARE(canvas->scale(), 0.33f);

    addDocument(QSize(300, 200));
    QCOMPARE(zoom->currentText(), QStringLiteral("100%"));
    area()->setActiveSubWindow(area()->subWindowList().first());
    // A zoom that equals a preset selects that preset's own entry again, not entry 0.
    QCOMPARE(zoom->currentIndex(), 4);
    QCOMPARE(zoom->currentText(), QStringLiteral("33%"));
}

// A step goes to the nearest preset strictly beyond the current scale: from 80%, in gives 100% and
// out gives 75%. Past the ends it lands on the outermost preset, so 5% goes in to 10% and 1000%
// goes out to 800%.
void TestZoom::zoomSteps_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("in");
    QTest::addColumn<float>("scale");

    QTest::newRow("in from a fitted 80%") << "80%" << true << 1.0f;
    QTest::newRow("out from a fitted 80%") << "80%" << false << 0.75f;
    QTest::newRow("in from 75% over the separator") << "75%" << true << 1.0f;
    QTest::newRow("out from 100% over the separator") << "100%" << false << 0.75f;
    QTest::newRow("in from 100%") << "100%" << true << 2.0f;
    QTest::newRow("in from the preset 33%") << "33%" << true << 0.5f;
    QTest::newRow("out from the preset 33%") << "33%" << false << 0.25f;
    QTest::newRow("in from a fit below 10%") << "5%" << true << 0.1f;
    QTest::newRow("out from beyond 800%") << "1000%" << false << 8.0f;
    QTest::newRow("in at 800% stays") << "800%" << true << 8.0f;
    QTest::newRow("out at 10% stays") << "10%" << false << 0.1f;
}

void TestZoom::zoomSteps()
{
    QFETCH(QString, from);
    QFETCH(bool, in);
    QFETCH(float, scale);
    PaintWidget *canvas = addDocument(QSize(800, 600));
    canvas->setZoom(from);
    // Brings the box in line with the canvas before stepping. The cast relies on zoomCombo being a
    // ZoomBox, though it was looked up as a QComboBox.
    static_cast<ZoomBox *>(zoom)->selectZoom(canvas->scale());

    trigger(in ? "actionZoom_in" : "actionZoom_out");
    QCOMPARE(canvas->scale(), scale);
    QCOMPARE(zoom->currentText(), ZoomBox::zoomText(scale));
    // Always towards its direction, or nowhere.
    const float before = QString(from).remove('%').toFloat() / 100.0f;
    // Equality is allowed for the rows that stay at 800% and 10%.
    QVERIFY(in ? canvas->scale() >= before : canvas->scale() <= before);
}

void TestZoom::originalSizeAndFit()
{
    PaintWidget *canvas = addDocument(QSize(2560, 1920));
    const float fitted = canvas->scale();
    // Makes sure the fit is far from 100%, so that both actions have a visible effect to check.
    QVERIFY(fitted < 0.5f);
    trigger("actionOriginal_size");
    QCOMPARE(canvas->scale(), 1.0f);
    QCOMPARE(zoom->currentIndex(), 9);
    trigger("actionFit_to_window");
    QCOMPARE(canvas->scale(), fitted);
    QCOMPARE(zoom->currentText(), ZoomBox::zoomText(fitted));
}

void TestZoom::zoomCommandsWaitForADocument()
{
    for (const char *name :
         {"actionZoom_in", "actionZoom_out", "actionOriginal_size", "actionFit_to_window"})
        QVERIFY2(!action(name)->isEnabled(), name);
    // Auto zoom can be switched without a document, unlike the four commands above.
    QVERIFY(action("actionAuto_zoom")->isEnabled());
    addDocument(QSize(40, 30));
    for (const char *name :
         {"actionZoom_in", "actionZoom_out", "actionOriginal_size", "actionFit_to_window"})
        QVERIFY2(action(name)->isEnabled(), name);
}

void TestZoom::shortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<float>("scale");
    // From 50%.
    QTest::newRow("Ctrl++ zooms in") << int(Qt::Key_Plus) << 0.66f;
    QTest::newRow("Ctrl+= zooms in") << int(Qt::Key_Equal) << 0.66f;
    QTest::newRow("Ctrl+- zooms out") << int(Qt::Key_Minus) << 0.33f;
    QTest::newRow("Ctrl+1 is the original size") << int(Qt::Key_1) << 1.0f;
    // The fitted scale is known only at run time, so -1 stands for it and the test puts in the
    // value it measured.
    QTest::newRow("Ctrl+0 fits") << int(Qt::Key_0) << -1.0f;
}

void TestZoom::shortcuts()
{
    QFETCH(int, key);
    QFETCH(float, scale);
    window->activateWindow();
    // Qt matches window shortcuts only in the active window, so the key press would do nothing
    // before this.
    QVERIFY(QTest::qWaitForWindowActive(window));
    PaintWidget *canvas = addDocument(QSize(2400, 1800));
    // Read before the zoom is set to 50%, as the result that Ctrl+0 must bring back.
    const float fitted = canvas->scale();
    canvas->setZoom(QStringLiteral("50%"));
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(canvas->scale(), scale < 0 ? fitted : scale);
}

namespace {
int ambiguous = 0;
QtMessageHandler previousHandler = nullptr;
// A message handler is a plain function pointer and can't carry state, hence the counter outside
// the class. Messages are passed on, so the test log stays complete.
void countAmbiguous(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("Ambiguous shortcut")))
        ++ambiguous;
    previousHandler(type, context, message);
}
} // namespace

// When two enabled actions claim the same key, Qt warns of an ambiguous shortcut and triggers
// neither. The test therefore checks both that no such warning came and that just one of the two
// documents closed.
void TestZoom::ctrlWCloseTheActiveDocument()
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    addDocument(QSize(40, 30));
    PaintWidget *second = addDocument(QSize(40, 30));
    second->setFocus();
    ambiguous = 0;
    previousHandler = qInstallMessageHandler(countAmbiguous);
    QTest::keyClick(second, Qt::Key_W, Qt::ControlModifier);
    // Put back before the first check, because a failing QCOMPARE leaves the function at once and
    // the handler would stay installed for later tests.
    qInstallMessageHandler(previousHandler);
    QCOMPARE(ambiguous, 0);
    QTRY_COMPARE(area()->subWindowList().size(), 1);
}

void TestZoom::autoZoomRefitsOnResizeUntilTheUserZooms()
{
    QAction *autoZoom = action("actionAuto_zoom");
    QVERIFY(autoZoom->isCheckable());
    QVERIFY(!autoZoom->isChecked());
    PaintWidget *canvas = addDocument(QSize(2400, 1800));
    const float fitted = canvas->scale();
    // Off: a larger window leaves the zoom.
    const QSize smaller = canvas->size();
    window->resize(1400, 900);
    // Once the view has the new size, it has had its chance to refit.
    QTRY_VERIFY_WITH_TIMEOUT(canvas->size() != smaller, EventLoopWaits::deadlineMs);
    QCOMPARE(canvas->scale(), fitted);

    autoZoom->setChecked(true);
    // Read with no wait: checking the action must refit the open document at once, here to the
    // larger view.
    const float refitted = canvas->scale();
    QVERIFY(refitted > fitted);
    window->resize(1082, 645);
    QTRY_VERIFY(canvas->scale() < refitted);
    QCOMPARE(zoom->currentText(), ZoomBox::zoomText(canvas->scale()));
    // A document opened meanwhile follows too.
    PaintWidget *other = addDocument(QSize(3000, 3000));
    QVERIFY(other->autoFit());

    // Zooming by hand ends it.
    trigger("actionZoom_in");
    QVERIFY(!autoZoom->isChecked());
    // This canvas is not the one opened last, yet it must stop following as well: a zoom by hand
    // ends the mode for the open documents together.
    QVERIFY(!canvas->autoFit());
    // Taken after the step, so the resize that follows must leave exactly this scale.
    const float chosen = other->scale();
    const QSize shown = other->size();
    window->resize(1400, 900);
    QTRY_VERIFY_WITH_TIMEOUT(other->size() != shown, EventLoopWaits::deadlineMs);
    QCOMPARE(other->scale(), chosen);
}

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
