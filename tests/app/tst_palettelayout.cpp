// The tool palette at the window's sizes: every setting of the current tool shows whole, without
// scrolling, and every palette button tells what its tool is.

#include "AppTestSupport.h"
#include "EventLoopWaits.h"
#include "MainWindow.h"

#include <QDockWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

// Every test builds its own MainWindow, so a tool picked in one test or row does not carry over to
// the next.
class TestPaletteLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everySettingShowsWhole_data();
    void everySettingShowsWhole();
    void buttonsNameTheirTools();

private:
    // Deleted with its contents when the test object goes, so it outlives every window that uses
    // the settings in it.
    QTemporaryDir folder;
};

namespace {
// Object names of the palette's buttons. Both tests use the result of findChild() directly, so
// each entry must match a QToolButton in MainWindow; a button added to the palette is covered only
// once its name is here.
const char *const buttons[] = {"toolButtonPointer",     "toolButtonDropper",
                               "toolButtonWand",        "toolButtonLine",
                               "toolButtonPaintBucket", "toolButtonSprayCan",
                               "toolButtonPaintBrush",  "toolButtonPaintBrushAdv",
                               "toolButtonStamp",       "toolButtonBlur"};
} // namespace

void TestPaletteLayout::initTestCase()
{
    QVERIFY(folder.isValid());
    useTemporarySettings(folder, QStringLiteral("tst_palettelayout"));
}

void TestPaletteLayout::everySettingShowsWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("default size") << QSize(1082, 645);
    // Same height as the default row but 442 pixels narrower, so only the width can make a
    // difference between the rows.
    QTest::newRow("least height, narrow") << QSize(640, 645);
}

void TestPaletteLayout::everySettingShowsWhole()
{
    QFETCH(QSize, size);
    MainWindow window;
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A layout with a larger minimum would push the window above the requested height, and the
    // checks below would then pass with more room than intended. The number is the height both
    // rows ask for.
    QCOMPARE(window.height(), 645);
    auto *scroll = window.findChild<QScrollArea *>(QStringLiteral("settingsScrollArea"));
    QVERIFY(scroll);
    for (const char *name : buttons) {
        window.findChild<QToolButton *>(QLatin1String(name))->click();
        // The tool's panel shows and the others hide through posted layout requests.
        QVERIFY2(EventLoopWaits::layoutsSettled(), name);
        QVERIFY2(!scroll->verticalScrollBar()->isVisible(), name);
        const QRect shown = scroll->viewport()->rect();
        const QWidget *panels = scroll->widget();
        for (const QWidget *control : panels->findChildren<QWidget *>()) {
            if (!control->isVisible() || control->parentWidget() == panels)
                continue; // hidden panels, and the panels themselves
            // The control's place in viewport coordinates, where `shown` starts at (0, 0). The
            // whole rectangle must fit: in a viewport 620 high, a control at y 600 that is 30 high
            // ends at 629 and fails.
            const QRect at(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
            QVERIFY2(shown.contains(at),
                     qPrintable(QStringLiteral("%1: %2 at %3,%4 %5x%6 outside %7x%8")
                                    .arg(QLatin1String(name), control->objectName())
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(at.width())
                                    .arg(at.height())
                                    .arg(shown.width())
                                    .arg(shown.height())));
        }
    }
}

void TestPaletteLayout::buttonsNameTheirTools()
{
    MainWindow window;
    QStringList tips;
    for (const char *name : buttons) {
        const QString tip = window.findChild<QToolButton *>(QLatin1String(name))->toolTip();
        QVERIFY2(!tip.isEmpty(), name);
        tips << tip;
    }
    // removeDuplicates() returns how many entries it took out, so 0 means that no two tools share
    // a tip.
    QCOMPARE(tips.removeDuplicates(), 0);
    QVERIFY(window.findChild<QToolButton *>(QStringLiteral("toolButtonStamp"))
                ->toolTip()
                .contains(QStringLiteral("Ctrl+click")));
}

QTEST_MAIN(TestPaletteLayout)
#include "tst_palettelayout.moc"
