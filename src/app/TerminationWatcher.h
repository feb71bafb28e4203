#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) into a Qt signal on the GUI
// thread. The handler only writes the signal's number into a pipe; everything else happens once
// the event loop reads it. A second signal that arrives before the first was read ends the
// program at once, the way the signal would have without a handler: a hung editor can still be
// stopped.
class TerminationWatcher : public QObject
{
    Q_OBJECT
public:
    // Installs the handlers; one watcher per process.
    explicit TerminationWatcher(QObject *parent = nullptr);
    // Puts the system's default handling back.
    ~TerminationWatcher() override;

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *notifier = nullptr;
};
