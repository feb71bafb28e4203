/*
 * Guards a step that may hang with alarm() and a SIGALRM handler: arm() stores the report in
 * static memory before the timer starts, and the handler writes it and ends the process.
 */
#include "Watchdog.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// The handler may use only what is safe in a signal handler, so the text is ready beforehand.
char pendingMessage[1024];
volatile std::sig_atomic_t pendingLength = 0;
volatile std::sig_atomic_t pendingStatus = 0;

void onTimeout(int)
{
    if (pendingLength > 0) {
        const ssize_t written = write(STDERR_FILENO, pendingMessage, std::size_t(pendingLength));
        (void)written;
    }
    // Unlike exit(), this runs no atexit handlers or static destructors, which could block on the
    // same lock.
    _exit(pendingStatus);
}

} // namespace

void Watchdog::arm(unsigned seconds, int status, const std::string &message)
{
    // _exit() drops whatever stdio still buffers, so it is flushed here.
    std::fflush(stdout);
    std::fflush(stderr);
    const std::size_t length = std::min(message.size(), sizeof pendingMessage);
    std::memcpy(pendingMessage, message.data(), length);
    pendingLength = std::sig_atomic_t(length);
    pendingStatus = status;
    struct sigaction action = {};
    action.sa_handler = onTimeout;
    sigaction(SIGALRM, &action, nullptr);
    alarm(seconds);
}

void Watchdog::disarm()
{
    alarm(0);
    pendingLength = 0;
}
