// The status bar's progress panel: shown only when work outlasts its delay, hidden at once when it
// ends; Cancel and Esc in its window ask to cancel only while work runs, and Esc elsewhere or
// without work goes where it always went.

#include "EventLoopWaits.h"
#include "ProgressPanel.h"

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A widget that counts the Esc presses it receives.
class KeyTarget : public QWidget
{
public:
    using QWidget::QWidget;
    int escapes = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            ++escapes;
        // The base class ignores the key, so Qt passes it on to the parent. That is how Esc
        // reaches the dialog and rejects it in escapeInOtherWindowsIsLeftAlone().
        QWidget::keyPressEvent(event);
    }
};

} // namespace

// Qt Test calls init() before and cleanup() after each test function, so each one gets a new
// window with an idle panel and starts its counts at zero.
class TestProgressPanel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void childrenAreNamed();
    void appearsOnlyAfterTheDelay();
    void shortWorkNeverAppears();
    void endHidesAtOnce();
    void fractionAndBusyBar();
    void cancelButtonOnlyWhileActive();
    void escapeOnlyWhileActive();
    void escapeTakesPrecedenceOverWindowShortcuts();
    void escapeInOtherWindowsIsLeftAlone();

private:
    // The window owns the other two as its children, so all three pointers are good only between
    // init() and cleanup().
    QWidget *window = nullptr;
    KeyTarget *target = nullptr;
    ProgressPanel *panel = nullptr;
};

void TestProgressPanel::init()
{
    window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    target = new KeyTarget(window);
    target->setFocusPolicy(Qt::StrongFocus);
    target->setMinimumSize(200, 100);
    panel = new ProgressPanel(window);
    layout->addWidget(target);
    layout->addWidget(panel);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Focus goes to the target and not to the panel, so the Esc tests show that the panel gets the
    // key without holding focus.
    target->setFocus();
}

void TestProgressPanel::cleanup()
{
    delete window;
    window = nullptr;
}

void TestProgressPanel::childrenAreNamed()
{
    QVERIFY(panel->findChild<QProgressBar *>(QStringLiteral("progressBar")));
    QVERIFY(panel->findChild<QPushButton *>(QStringLiteral("cancelButton")));
    QVERIFY(panel->findChild<QLabel *>(QStringLiteral("progressLabel")));
    // The window is already shown here, and showing a parent also shows children that were not
    // hidden explicitly. So this holds only if the panel hid itself.
    QVERIFY(panel->isHidden());
    QVERIFY(!panel->isActive());
    QCOMPARE(panel->delay(), ProgressPanel::defaultDelay);
}

void TestProgressPanel::appearsOnlyAfterTheDelay()
{
    QElapsedTimer timer;
    timer.start();
    panel->begin(QStringLiteral("Blurring"));
    QVERIFY(panel->isActive());
    QCOMPARE(panel->text(), QStringLiteral("Blurring"));
    QVERIFY(panel->isHidden());
    // Looked at from a timer due well before the panel's own: timers fire in the order they are
    // due, so the look comes first however late the event loop comes round.
    bool looked = false;
    QTimer::singleShot(ProgressPanel::defaultDelay / 2, Qt::PreciseTimer, this, [this, &looked] {
        looked = true;
        QVERIFY(panel->isHidden());
    });
    QTRY_VERIFY_WITH_TIMEOUT(looked, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 2000);
    QVERIFY(timer.elapsed() >= ProgressPanel::defaultDelay - 20);
    panel->end();
}

void TestProgressPanel::shortWorkNeverAppears()
{
    panel->begin(QStringLiteral("Turning"));
    // The work ends from a timer due before the panel's own, so it is short however late the
    // event loop comes round.
    bool ended = false;
    QTimer::singleShot(ProgressPanel::defaultDelay / 3, Qt::PreciseTimer, this, [this, &ended] {
        panel->end();
        ended = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
    QVERIFY(!panel->isActive());
    // The panel's timer, started at begin(), would have fired before one of its delay started
    // now.
    QVERIFY(EventLoopWaits::timePassed(panel->delay()));
    QVERIFY(panel->isHidden());
}

void TestProgressPanel::endHidesAtOnce()
{
    panel->setDelay(0);
    panel->begin(QStringLiteral("Saving"));
    // Even with a delay of 0 the panel may need a pass of the event loop to appear, so this
    // retries. The check after end() does not, because hiding has to happen within the call.
    QTRY_VERIFY(panel->isVisible());
    panel->end();
    QVERIFY(panel->isHidden());
    QVERIFY(!panel->isActive());
    // A second end() is harmless.
    panel->end();
    QVERIFY(panel->isHidden());
}

void TestProgressPanel::fractionAndBusyBar()
{
    auto *bar = panel->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    panel->begin(QStringLiteral("Opening"));
    // Busy until the first fraction.
    QCOMPARE(bar->maximum(), 0);
    panel->setFraction(0.25);
    QVERIFY(bar->maximum() > 0);
    // The bar holds whole numbers, so its maximum must be divisible by 4 for this to come out, for
    // example 250 of 1000.
    QCOMPARE(double(bar->value()) / bar->maximum(), 0.25);
    // Above 1 the fraction is held at the full bar, while a negative one goes back to busy.
    panel->setFraction(1.5);
    QCOMPARE(bar->value(), bar->maximum());
    panel->setFraction(-1);
    QCOMPARE(bar->maximum(), 0);
    // A new piece of work starts busy again.
    panel->setFraction(0.5);
    panel->end();
    panel->begin(QStringLiteral("Again"));
    QCOMPARE(bar->maximum(), 0);
    panel->end();
}

void TestProgressPanel::cancelButtonOnlyWhileActive()
{
    auto *button = panel->findChild<QPushButton *>(QStringLiteral("cancelButton"));
    QSignalSpy cancels(panel, &ProgressPanel::cancelRequested);
    panel->setDelay(0);
    panel->begin(QStringLiteral("Filtering"));
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(cancels.count(), 1);
    // Still active until the owner ends it.
    QVERIFY(panel->isActive());
    panel->end();
    // The button is hidden by now, so click() is called directly instead of sending a mouse event.
    // Even then no request may go out without work.
    button->click();
    QCOMPARE(cancels.count(), 1);
}

void TestProgressPanel::escapeOnlyWhileActive()
{
    QSignalSpy cancels(panel, &ProgressPanel::cancelRequested);
    QTest::keyClick(target, Qt::Key_Escape);
    QCOMPARE(cancels.count(), 0);
    QCOMPARE(target->escapes, 1);

    // Active but not yet shown: Esc cancels, and the focused widget does not see it.
    panel->begin(QStringLiteral("Saving"));
    QVERIFY(panel->isHidden());
    QTest::keyClick(target, Qt::Key_Escape);
    QCOMPARE(cancels.count(), 1);
    QCOMPARE(target->escapes, 1);
    // Esc with a modifier is someone else's.
    QTest::keyClick(target, Qt::Key_Escape, Qt::ShiftModifier);
    QCOMPARE(cancels.count(), 1);
    QCOMPARE(target->escapes, 2);

    panel->end();
    QTest::keyClick(target, Qt::Key_Escape);
    QCOMPARE(cancels.count(), 1);
    QCOMPARE(target->escapes, 3);
}

void TestProgressPanel::escapeTakesPrecedenceOverWindowShortcuts()
{
    // Qt matches a window shortcut only in the active window, so being exposed, as init() waits
    // for, is not enough.
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *action = new QAction(window);
    action->setShortcut(Qt::Key_Escape);
    window->addAction(action);
    QSignalSpy triggered(action, &QAction::triggered);
    QSignalSpy cancels(panel, &ProgressPanel::cancelRequested);

    QTest::keyClick(target, Qt::Key_Escape);
    QCOMPARE(triggered.count(), 1);

    // Qt looks for a matching shortcut before it delivers the key press, so the panel has to claim
    // Esc earlier than that. The action stays at 1 while work runs and counts again after end().
    panel->begin(QStringLiteral("Filtering"));
    QTest::keyClick(target, Qt::Key_Escape);
    QCOMPARE(cancels.count(), 1);
    QCOMPARE(triggered.count(), 1);
    panel->end();

    QTest::keyClick(target, Qt::Key_Escape);
    QCOMPARE(triggered.count(), 2);
    QCOMPARE(cancels.count(), 1);
}

void TestProgressPanel::escapeInOtherWindowsIsLeftAlone()
{
    QSignalSpy cancels(panel, &ProgressPanel::cancelRequested);
    panel->begin(QStringLiteral("Filtering"));
    // The dialog has no parent, so it is a window of its own. Work is already running when it
    // opens, yet its Esc must reach the field and close the dialog without a cancel request.
    QDialog dialog;
    auto *field = new KeyTarget(&dialog);
    field->setFocusPolicy(Qt::StrongFocus);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(field->escapes, 1);
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(cancels.count(), 0);
    QVERIFY(panel->isActive());
    panel->end();
}

QTEST_MAIN(TestProgressPanel)
#include "tst_progresspanel.moc"
