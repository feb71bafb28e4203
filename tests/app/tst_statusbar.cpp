// The status bar describes the active document: image size, zoom, and the pointer's image pixel.

#include "AppTestSupport.h"
#include "EventLoopWaits.h"
#include "MainWindow.h"
#include "PaintWidget.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include <cmath>

// Drives a real MainWindow holding PaintWidget canvases and reads the status bar's labels by
// object name. Pointer moves are sent as events straight to a canvas's viewport, at view positions
// that are searched for by mapping scene to view and back. Each row gets a new window, which must
// be exposed before the test body runs. Labels that have to change at once are compared directly,
// and those that may need a turn of the event loop are compared with a retry.
class TestStatusBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void emptyWithoutDocument();
    void showsSizeAndZoomOfActiveDocument();
    void pointerPositionInImagePixels_data();
    void pointerPositionInImagePixels();
    void followsSizeChangesAndDocumentSwitches();

private:
    QString text(const char *name) const;
    PaintWidget *addCanvas(const QSize &size);
    void moveTo(PaintWidget *canvas, const QPoint &viewportPos);
    // A view position whose scene position lies in the same pixel as `scenePos` (the view rounds).
    static QPoint viewPosIn(PaintWidget *canvas, const QPointF &scenePos);

    QTemporaryDir settingsFolder;
    MainWindow *window = nullptr;
};

void TestStatusBar::initTestCase()
{
    useTemporarySettings(settingsFolder, QStringLiteral("tst_statusbar"));
}

void TestStatusBar::init()
{
    window = new MainWindow;
    window->resize(1000, 700);
    window->show();
    // View positions depend on the laid-out viewport, so the tests wait until the window is really
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestStatusBar::cleanup()
{
    for (QMdiSubWindow *sub : window->findChildren<QMdiSubWindow *>())
        sub->setWindowModified(false);
    delete window;
    window = nullptr;
}

QString TestStatusBar::text(const char *name) const
{
    auto *label = window->findChild<QLabel *>(QString::fromLatin1(name));
    // A missing label gives a text that is not empty, so a comparison with an empty string fails
    // instead of passing by accident.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

PaintWidget *TestStatusBar::addCanvas(const QSize &size)
{
    auto *canvas = new PaintWidget(size);
    window->addDocument(canvas);
    return canvas;
}

// Delivers the move synchronously, so a label can be compared right after the call. The real
// pointer stays where it is, which also lets a move reach a canvas that is not the active one. No
// button is pressed, so it is plain hovering.
void TestStatusBar::moveTo(PaintWidget *canvas, const QPoint &viewportPos)
{
    QMouseEvent move(QEvent::MouseMove, viewportPos, canvas->viewport()->mapToGlobal(viewportPos),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas->viewport(), &move);
}

QPoint TestStatusBar::viewPosIn(PaintWidget *canvas, const QPointF &scenePos)
{
    // Rounds down with floor because a plain cast rounds towards zero: -0.5 would become row 0,
    // inside the image, instead of row -1 above it.
    const QPoint pixel(int(std::floor(scenePos.x())), int(std::floor(scenePos.y())));
    const QPoint guess = canvas->mapFromScene(scenePos);
    // mapFromScene yields whole view pixels and may land in a neighbouring image pixel, so the 5
    // by 5 positions around the guess are mapped back until one matches. For (7.3, 3.6) that is
    // any position whose scene point floors to (7, 3). If none fits, the unchecked guess is
    // returned, and a caller that depends on the pixel has to verify it.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPointF scene = canvas->mapToScene(guess + QPoint(dx, dy));
            if (QPoint(int(std::floor(scene.x())), int(std::floor(scene.y()))) == pixel)
                return guess + QPoint(dx, dy);
        }
    }
    return guess;
}

void TestStatusBar::emptyWithoutDocument()
{
    QCOMPARE(text("statusImageSize"), QString());
    QCOMPARE(text("statusZoom"), QString());
    QCOMPARE(text("statusPointer"), QString());

    // Fills the labels first, so that finding them empty after the close shows they were cleared
    // and not just never set.
    PaintWidget *canvas = addCanvas(QSize(50, 40));
    QVERIFY(!text("statusImageSize").isEmpty());
    moveTo(canvas, viewPosIn(canvas, QPointF(10.5, 10.5)));
    QVERIFY(!text("statusPointer").isEmpty());
    window->findChild<QMdiArea *>()->closeAllSubWindows();
    // Closing may take effect only in the event loop, so this first comparison retries; the two
    // after it rely on that wait.
    QTRY_COMPARE(text("statusImageSize"), QString());
    QCOMPARE(text("statusZoom"), QString());
    QCOMPARE(text("statusPointer"), QString());
}

void TestStatusBar::showsSizeAndZoomOfActiveDocument()
{
    PaintWidget *canvas = addCanvas(QSize(640, 480));
    QCOMPARE(text("statusImageSize"), QString::fromUtf8("640 × 480 pixels"));
    // The starting zoom is not assumed to be 100%. The expected text comes from the canvas's
    // scale, cut to a whole percentage: a scale of 0.5 gives "Zoom 50%".
    QCOMPARE(text("statusZoom"), QStringLiteral("Zoom %1%").arg(int(canvas->scale() * 100.0f)));
    // The zoom box sets the zoom without a signal; the status bar follows all the same.
    canvas->setZoom(QStringLiteral("200%"));
    QTRY_COMPARE(text("statusZoom"), QStringLiteral("Zoom 200%"));
    canvas->setZoom(QStringLiteral("33%"));
    QTRY_COMPARE(text("statusZoom"), QStringLiteral("Zoom 33%"));
}

// The positions are in image pixels of a 40 by 30 canvas, counted from 0, so the last pixel is 39,
// 29. An x of 40.5 falls in column 40, one past the end, and must give an empty label.
void TestStatusBar::pointerPositionInImagePixels_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QPointF>("scenePos");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first pixel at 100%") << "100%" << QPointF(0.5, 0.5) << "0, 0";
    QTest::newRow("inside a pixel at 400%") << "400%" << QPointF(7.3, 3.6) << "7, 3";
    QTest::newRow("last pixel at 300%") << "300%" << QPointF(39.5, 29.5) << "39, 29";
    QTest::newRow("right of the image") << "400%" << QPointF(40.5, 10.5) << "";
    QTest::newRow("above the image") << "400%" << QPointF(10.5, -0.5) << "";
}

void TestStatusBar::pointerPositionInImagePixels()
{
    QFETCH(QString, zoom);
    QFETCH(QPointF, scenePos);
    QFETCH(QString, expected);
    PaintWidget *canvas = addCanvas(QSize(40, 30));
    canvas->setZoom(zoom);
    const QPoint pos = viewPosIn(canvas, scenePos);
    const QPointF back = canvas->mapToScene(pos);
    // Makes sure the view position really lies in the wanted pixel, so a rounding problem in the
    // helper is not mistaken for a wrong label.
    QCOMPARE(QPoint(int(std::floor(back.x())), int(std::floor(back.y()))),
             QPoint(int(std::floor(scenePos.x())), int(std::floor(scenePos.y()))));

    moveTo(canvas, pos);
    QCOMPARE(text("statusPointer"), expected);
    // Leaving the canvas clears the position.
    moveTo(canvas, viewPosIn(canvas, QPointF(1.5, 1.5)));
    // Rows outside the image get here with an empty label. Showing a known position first means
    // that the Leave event is what empties it.
    QCOMPARE(text("statusPointer"), QStringLiteral("1, 1"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(canvas->viewport(), &leave);
    QCOMPARE(text("statusPointer"), QString());
}

void TestStatusBar::followsSizeChangesAndDocumentSwitches()
{
    PaintWidget *first = addCanvas(QSize(100, 50));
    // Taken now, while the first document is the current one; adding the second makes that one
    // current.
    QMdiSubWindow *firstWindow = window->findChild<QMdiArea *>()->currentSubWindow();
    PaintWidget *second = addCanvas(QSize(20, 10));
    QCOMPARE(text("statusImageSize"), QString::fromUtf8("20 × 10 pixels"));

    // A crop, a rotation or a resize changes the size in place.
    QImage rotated(10, 20, QImage::Format_ARGB32_Premultiplied);
    rotated.fill(Qt::white);
    second->setImage(rotated);
    QCOMPARE(text("statusImageSize"), QString::fromUtf8("10 × 20 pixels"));

    window->findChild<QMdiArea *>()->setActiveSubWindow(firstWindow);
    QCOMPARE(text("statusImageSize"), QString::fromUtf8("100 × 50 pixels"));
    // The document no longer shown does not speak for the status bar.
    second->setZoom(QStringLiteral("800%"));
    // Whatever the change posted, a deferred update of the status bar among it, has had its turn.
    QVERIFY(EventLoopWaits::postedEventsHandled());
    // The label must still describe the first document. Without the wait above, this could pass
    // before a late update to 800% arrived.
    QCOMPARE(text("statusZoom"), QStringLiteral("Zoom %1%").arg(int(first->scale() * 100.0f)));
    moveTo(second, viewPosIn(second, QPointF(2.5, 2.5)));
    QCOMPARE(text("statusPointer"), QString());
}

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
