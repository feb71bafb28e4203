#pragma once

// How long the GUI thread stopped turning while something was handled: a timer ticks every 10 ms,
// and the longest gap between its ticks is what the user saw as a frozen window.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class FreezeWatch : public QObject
{
public:
    FreezeWatch()
    {
        clock.start();
        connect(&timer, &QTimer::timeout, this, &FreezeWatch::tick);
        timer.start(10);
    }

    // The longest gap so far, in milliseconds, the one still open included.
    qint64 longest()
    {
        tick();
        return gap;
    }

private:
    void tick()
    {
        const qint64 now = clock.elapsed();
        gap = qMax(gap, now - last);
        last = now;
    }

    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 gap = 0;
};
