#pragma once

#include <string>

// Ends the helper when a step that may hang does hang. Some backends stop their reader threads
// asynchronously when a scan is cancelled, which can leave a lock of the C library or of the
// dynamic loader held for good; the cancel, or the unloading in sane_exit, then waits forever.
// Before such a step the helper arms the watchdog with what it would report anyway.
class Watchdog
{
public:
    // After the given time, write message (if any) to standard error and exit with status.
    static void arm(unsigned seconds, int status, const std::string &message);
    static void disarm();
};
