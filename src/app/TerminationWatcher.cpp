#include "TerminationWatcher.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const int watchedSignals[] = {SIGTERM, SIGHUP};
// The ends of the pipe: the handler writes into [0], the GUI thread reads [1].
int pipeEnds[2] = {-1, -1};
std::atomic<bool> signalPending{false};

void restoreDefaults()
{
    for (int number : watchedSignals)
        std::signal(number, SIG_DFL);
}

// Runs inside the signal: only async-signal-safe calls.
void onSignal(int number)
{
    if (signalPending.exchange(true)) {
        restoreDefaults();
        ::raise(number);
        return;
    }
    const int savedErrno = errno;
    const char byte = char(number);
    if (::write(pipeEnds[0], &byte, 1) != 1) {
        // The pipe is gone or full: nothing could tell the GUI, so end as without a handler.
        restoreDefaults();
        ::raise(number);
    }
    errno = savedErrno;
}
} // namespace

TerminationWatcher::TerminationWatcher(QObject *parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0) {
        qWarning("Cannot watch for termination: %s", qPrintable(qt_error_string(errno)));
        return;
    }
    ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationWatcher::readSignal);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls carry on; the pipe wakes the event loop.
    action.sa_flags = SA_RESTART;
    for (int number : watchedSignals)
        ::sigaction(number, &action, nullptr);
}

TerminationWatcher::~TerminationWatcher()
{
    if (!notifier)
        return;
    restoreDefaults();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationWatcher::readSignal()
{
    char byte = 0;
    if (::read(pipeEnds[1], &byte, 1) != 1)
        return;
    signalPending = false;
    emit terminationRequested(int(byte));
}
