/*
 * Checks in both directions how MainWindow and the shared Settings instance work together: stored
 * values shape a window when it is built or leaves full screen, and closing or quitting writes its
 * geometry or maximised state back. The tests share one Settings instance, so init() resets the
 * three values involved before each of them. A test then changes what it needs, drives a real
 * window and reads the window or the settings. The view mode also reaches windows that are already
 * open.
 */
#include "AppTestSupport.h"
#include "MainWindow.h"
#include "PaintWidget.h"
#include "Settings.h"

#include <QAction>
#include <QMdiArea>

// Window size and state, full screen and the document view mode, all following the settings.
class TestView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void firstStartHasTheFormSizeAndTabs();
    void storedGeometryIsRestored();
    void maximisedStart();
    void leavingFullScreen_data();
    void leavingFullScreen();
    void closingStoresTheGeometry();
    void closingMaximisedTurnsOnTheMaximisedStart();
    void quitStoresTheGeometry();
    void multiWindowModeFollowsTheSettingAtOnce();

private:
    QTemporaryDir folder;
};

void TestView::initTestCase()
{
    QVERIFY(folder.isValid());
    useTemporarySettings(folder, QStringLiteral("tst_view"));
}

// Qt Test calls this before each test and each data row. An invalid QRect stands for "no geometry
// stored".
void TestView::init()
{
    Settings *settings = Settings::instance();
    settings->setMaximizeOnStartup(false);
    settings->setCustomWindowGeometry(QRect());
    settings->setMultiWindowMode(false);
}

void TestView::firstStartHasTheFormSizeAndTabs()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(1082, 645));
    QCOMPARE(window.windowState(), Qt::WindowNoState);
    QCOMPARE(window.findChild<QMdiArea *>("mdiArea")->viewMode(), QMdiArea::TabbedView);
}

// The window is never shown, so the geometry must already be applied by the constructor.
void TestView::storedGeometryIsRestored()
{
    const QRect stored(40, 50, 900, 700);
    Settings::instance()->setCustomWindowGeometry(stored);
    MainWindow window;
    QCOMPARE(window.geometry(), stored);
}

// With both settings present, the maximised start wins over the stored geometry.
void TestView::maximisedStart()
{
    Settings::instance()->setMaximizeOnStartup(true);
    Settings::instance()->setCustomWindowGeometry(QRect(40, 50, 900, 700));
    MainWindow window;
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    QVERIFY(window.geometry() != QRect(40, 50, 900, 700));
}

void TestView::leavingFullScreen_data()
{
    QTest::addColumn<bool>("maximize");
    QTest::addColumn<QRect>("geometry");
    // Kept as an int, which Qt Test can store and compare without registering the enum as a type.
    QTest::addColumn<int>("state");

    QTest::newRow("nothing stored: normal") << false << QRect() << int(Qt::WindowNoState);
    QTest::newRow("stored geometry: normal")
        << false << QRect(30, 40, 800, 660) << int(Qt::WindowNoState);
    QTest::newRow("maximised start: maximised") << true << QRect() << int(Qt::WindowMaximized);
}

void TestView::leavingFullScreen()
{
    QFETCH(bool, maximize);
    QFETCH(QRect, geometry);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Set only after the window is shown in its normal state, so the result shows that leaving
    // full screen follows the settings of that moment. In the last row a window that was normal
    // before comes back maximised.
    Settings::instance()->setMaximizeOnStartup(maximize);
    Settings::instance()->setCustomWindowGeometry(geometry);

    QAction *fullScreen = window.findChild<QAction *>("actionFull_screen");
    fullScreen->trigger();
    QVERIFY(window.isFullScreen());
    fullScreen->trigger();
    QVERIFY(!window.isFullScreen());
    // Compares with the "state" column of the current row.
    QTEST(int(window.windowState()), "state");
    // Only the second row has a valid rectangle; the others say nothing about the size.
    if (geometry.isValid())
        QCOMPARE(window.geometry(), geometry);
}

void TestView::closingStoresTheGeometry()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setGeometry(60, 70, 1000, 700);
    QVERIFY(window.close());
    QCOMPARE(Settings::instance()->customWindowGeometry(), QRect(60, 70, 1000, 700));
    // A separate QSettings object shows that the value reached the store and not just the Settings
    // instance.
    QCOMPARE(QSettings().value("CustomWindowGeometry").toRect(), QRect(60, 70, 1000, 700));
    QCOMPARE(Settings::instance()->maximizeOnStartup(), false);
}

void TestView::closingMaximisedTurnsOnTheMaximisedStart()
{
    {
        // The inner block destroys this window before the second one is built from the settings it
        // left.
        MainWindow window;
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.close());
    }
    QCOMPARE(Settings::instance()->maximizeOnStartup(), true);
    // Closing while maximised stores no geometry, so the rectangle is still the invalid one from
    // init().
    QVERIFY(!Settings::instance()->customWindowGeometry().isValid());

    // Once on, only the preferences turn it off: a normal window stores nothing.
    MainWindow window;
    // The maximised start is on by now, so the window has to be made normal explicitly.
    window.showNormal();
    window.setGeometry(60, 70, 1000, 700);
    QVERIFY(window.close());
    QCOMPARE(Settings::instance()->maximizeOnStartup(), true);
    QVERIFY(!Settings::instance()->customWindowGeometry().isValid());
}

void TestView::quitStoresTheGeometry()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setGeometry(20, 30, 1100, 680);
    window.findChild<QAction *>("actionQuit")->trigger();
    // Read right after the trigger, without running the event loop: the geometry must be stored
    // before trigger() returns.
    QCOMPARE(Settings::instance()->customWindowGeometry(), QRect(20, 30, 1100, 680));
}

void TestView::multiWindowModeFollowsTheSettingAtOnce()
{
    MainWindow window;
    auto *area = window.findChild<QMdiArea *>("mdiArea");
    window.addDocument(new PaintWidget(QSize(200, 100)));
    window.addDocument(new PaintWidget(QSize(100, 200)));

    Settings::instance()->setMultiWindowMode(true);
    QCOMPARE(area->viewMode(), QMdiArea::SubWindowView);
    // Switching the view mode must keep both open documents.
    QCOMPARE(area->subWindowList().size(), 2);
    {
        // A window built while the setting is on has to start in that mode, too.
        MainWindow next;
        QCOMPARE(next.findChild<QMdiArea *>("mdiArea")->viewMode(), QMdiArea::SubWindowView);
    }
    Settings::instance()->setMultiWindowMode(false);
    QCOMPARE(area->viewMode(), QMdiArea::TabbedView);
    QCOMPARE(area->subWindowList().size(), 2);
}

QTEST_MAIN(TestView)
#include "tst_view.moc"
