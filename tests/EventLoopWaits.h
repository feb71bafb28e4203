#pragma once

// Waits on the event loop for what a test must let happen before it looks, rather than for a
// fixed time that a loaded machine may overrun. Each returns whether what it waits for came
// before a generous deadline.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QtTest>

namespace EventLoopWaits {

// On a loaded machine the event loop may be slow to come round; waits that end at once when
// their condition holds can afford to be patient.
constexpr int deadlineMs = 30000;

// Every event posted before the call (a queued call, a singleShot(0), a deferred update) has been
// handled: a queued call made now runs only after all of them.
inline bool postedEventsHandled()
{
    bool reached = false;
    QObject marker;
    QMetaObject::invokeMethod(
        &marker, [&reached] { reached = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&reached] { return reached; }, deadlineMs);
}

// The layouts have settled. A widget shown or hidden posts a layout request to its parent, whose
// new size posts the next one further up (a panel, its container, the scroll area around it), so
// the events go round until two rounds in a row have handled no layout request. Each round ends
// with a marker of low priority, which comes after every ordinary event posted before it.
inline bool layoutsSettled()
{
    class Watch : public QObject
    {
    public:
        int requests = 0;
        bool marked = false;

        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::LayoutRequest)
                ++requests;
            return false;
        }

    protected:
        bool event(QEvent *event) override
        {
            if (event->type() != QEvent::User)
                return QObject::event(event);
            marked = true;
            return true;
        }
    } watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    const QDeadlineTimer deadline(deadlineMs);
    int quietRounds = 0;
    while (quietRounds < 2) {
        const int before = watch.requests;
        watch.marked = false;
        QCoreApplication::postEvent(&watch, new QEvent(QEvent::User), Qt::LowEventPriority);
        if (!QTest::qWaitFor([&watch] { return watch.marked; },
                             int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
        quietRounds = watch.requests == before ? quietRounds + 1 : 0;
    }
    return true;
}

// `ms` have passed by a precise timer started now, with the event loop running all the while:
// every timer of this program that was due before then has fired, however late the loop came
// round. For tests that show that nothing happens while time passes.
inline bool timePassed(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    bool fired = false;
    QObject::connect(&timer, &QTimer::timeout, [&fired] { fired = true; });
    timer.start(ms);
    return QTest::qWaitFor([&fired] { return fired; }, ms + deadlineMs);
}

} // namespace EventLoopWaits
