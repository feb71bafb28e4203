/*
 * Drives the SANE library: starts it, lists the devices as text, and scans from one chosen by its
 * position in the list. open() has to succeed before listSources() or scan(), because both call
 * SANE functions that need sane_init(). A scan fetches the device list anew, opens the device,
 * picks a resolution, passes each frame to a FrameAssembler and takes the finished picture from
 * it. Failures come back as false with a message in error.
 */
#include "SaneSession.h"

#include "FrameAssembler.h"
#include "RgbImage.h"
#include "Watchdog.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cmath>
#include <cstring>

namespace {

// A resolution that suits on-screen editing; the nearest one the device offers is used.
const double preferredDpi = 150.0;

std::string statusText(SANE_Status status)
{
    return sane_strstatus(status);
}

// Backends may put any bytes in their strings; a line break would split a listing entry.
std::string printable(const char *text)
{
    // A null string becomes empty. Bytes from 0x80 up are kept, so UTF-8 names survive; the cast
    // is needed because char may be signed.
    std::string result = text ? text : "";
    for (char &c : result) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    }
    return result;
}

// Fixed-point words carry 16 fraction bits, so 150 dpi is stored as 9830400; integer words hold
// the number itself.
double toDouble(SANE_Word word, SANE_Value_Type type)
{
    return type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : double(word);
}

SANE_Word toWord(double value, SANE_Value_Type type)
{
    return type == SANE_TYPE_FIXED ? SANE_FIX(value) : SANE_Word(std::lround(value));
}

// Sets the resolution closest to the preferred one and returns the resolution in effect, or 0
// when the device has no resolution option. Devices that refuse keep their own default.
int chooseResolution(SANE_Handle handle)
{
    // Option 0 holds the number of options, itself included, which is why the search starts at 1.
    SANE_Int count = 0;
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return 0;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor *option = sane_get_option_descriptor(handle, i);
        if (!option || !option->name || std::strcmp(option->name, SANE_NAME_SCAN_RESOLUTION) != 0)
            continue;
        if (option->type != SANE_TYPE_INT && option->type != SANE_TYPE_FIXED)
            return 0;
        if (!SANE_OPTION_IS_ACTIVE(option->cap))
            return 0;
        if (SANE_OPTION_IS_SETTABLE(option->cap)) {
            double wanted = preferredDpi;
            if (option->constraint_type == SANE_CONSTRAINT_RANGE) {
                const SANE_Range *range = option->constraint.range;
                const double low = toDouble(range->min, option->type);
                const double high = toDouble(range->max, option->type);
                const double step = toDouble(range->quant, option->type);
                // A device that starts at 200 dpi gets 200, not 150.
                wanted = std::fmin(std::fmax(wanted, low), high);
                // A step of 0 means any value in the range will do. With a minimum of 100 and a
                // step of 30, 50 / 30 rounds to 2 steps and gives 160. The outer fmin keeps
                // rounding up from passing the maximum.
                if (step > 0)
                    wanted = std::fmin(low + std::round((wanted - low) / step) * step, high);
            } else if (option->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
                // The first word is the length of the list and the values follow it. For 75, 100,
                // 200, 300 the result is 100: 200 is just as far from 150, and a tie keeps the
                // earlier value.
                const SANE_Word *list = option->constraint.word_list;
                double best = -1;
                for (SANE_Int k = 1; k <= list[0]; ++k) {
                    const double value = toDouble(list[k], option->type);
                    if (best < 0 ||
                        std::fabs(value - preferredDpi) < std::fabs(best - preferredDpi))
                        best = value;
                }
                // An empty list leaves best at -1 and the preferred value in place.
                if (best > 0)
                    wanted = best;
            }
            SANE_Word word = toWord(wanted, option->type);
            sane_control_option(handle, i, SANE_ACTION_SET_VALUE, &word, nullptr);
        }
        // Read back rather than assumed, since the device may have refused or adjusted the value
        // just set.
        SANE_Word current = 0;
        if (sane_control_option(handle, i, SANE_ACTION_GET_VALUE, &current, nullptr) !=
            SANE_STATUS_GOOD)
            return 0;
        return int(std::lround(toDouble(current, option->type)));
    }
    return 0;
}

// Reads every frame of one scan into the assembler; the caller cancels and closes the device.
bool readFrames(SANE_Handle handle, FrameAssembler &assembler, std::string &error)
{
    std::vector<unsigned char> buffer(64 * 1024);
    // Each pass reads one frame. Three-pass scanners send one per colour band, and each needs its
    // own sane_start().
    for (;;) {
        SANE_Status status = sane_start(handle);
        if (status != SANE_STATUS_GOOD) {
            error = "the scan could not start: " + statusText(status);
            return false;
        }
        // Asked for after sane_start(), when the values are exact for this frame and no longer an
        // estimate.
        SANE_Parameters parameters;
        status = sane_get_parameters(handle, &parameters);
        if (status != SANE_STATUS_GOOD) {
            error = "the scanner gave no picture size: " + statusText(status);
            return false;
        }
        std::vector<unsigned char> data;
        // Only saves regrowing: the line count is -1 when the height is unknown, and the data then
        // grows as it arrives.
        if (parameters.lines > 0 && parameters.bytes_per_line > 0)
            data.reserve(std::size_t(parameters.lines) * parameters.bytes_per_line);
        for (;;) {
            SANE_Int length = 0;
            status = sane_read(handle, buffer.data(), SANE_Int(buffer.size()), &length);
            // End of file closes this frame only; last_frame below tells whether another one
            // follows.
            if (status == SANE_STATUS_EOF)
                break;
            if (status != SANE_STATUS_GOOD) {
                error = "the scan failed: " + statusText(status);
                return false;
            }
            // A read may deliver less than the buffer holds, so only the first length bytes count.
            data.insert(data.end(), buffer.begin(), buffer.begin() + length);
        }
        if (!assembler.addFrame(parameters, data, error))
            return false;
        if (parameters.last_frame)
            return true;
    }
}

} // namespace

SaneSession::~SaneSession()
{
    close();
}

bool SaneSession::open(std::string &error)
{
    if (opened)
        return true;
    SANE_Int version = 0;
    const SANE_Status status = sane_init(&version, nullptr);
    if (status != SANE_STATUS_GOOD) {
        error = "SANE could not be started: " + statusText(status);
        return false;
    }
    // Set only after sane_init() succeeded, so that close() calls sane_exit() just for a library
    // that was started.
    opened = true;
    return true;
}

void SaneSession::close()
{
    if (opened)
        sane_exit();
    // Makes a second close(), such as the one from the destructor, do nothing.
    opened = false;
}

bool SaneSession::listSources(std::vector<std::string> &names, std::string &error)
{
    const SANE_Device **devices = nullptr;
    const SANE_Status status = sane_get_devices(&devices, SANE_FALSE);
    if (status != SANE_STATUS_GOOD) {
        error = "the scan sources could not be listed: " + statusText(status);
        return false;
    }
    names.clear();
    // The device array ends with a null pointer. An entry reads "vendor model (id)", or just the
    // id when vendor and model are both empty.
    for (int i = 0; devices && devices[i]; ++i) {
        const SANE_Device *device = devices[i];
        std::string name = printable(device->vendor);
        const std::string model = printable(device->model);
        if (!model.empty())
            name += (name.empty() ? "" : " ") + model;
        const std::string id = printable(device->name);
        name = name.empty() ? id : name + " (" + id + ")";
        names.push_back(name);
    }
    return true;
}

// The number counts from 1 in the order SANE returns the devices, the same order listSources()
// uses.
bool SaneSession::scan(int number, RgbImage &picture, std::string &error)
{
    const SANE_Device **devices = nullptr;
    SANE_Status status = sane_get_devices(&devices, SANE_FALSE);
    if (status != SANE_STATUS_GOOD) {
        error = "the scan sources could not be listed: " + statusText(status);
        return false;
    }
    int count = 0;
    while (devices && devices[count])
        ++count;
    if (number < 1 || number > count) {
        error = "there is no scan source " + std::to_string(number) + " (" + std::to_string(count) +
                (count == 1 ? " source" : " sources") + " found)";
        return false;
    }
    // Copied because the device array belongs to SANE.
    const std::string name = devices[number - 1]->name;
    SANE_Handle handle = nullptr;
    status = sane_open(name.c_str(), &handle);
    if (status != SANE_STATUS_GOOD) {
        error = "the scan source " + name + " could not be opened: " + statusText(status);
        return false;
    }
    // Has to come before the first sane_start(), since the size of the frames depends on the
    // resolution.
    const int dpi = chooseResolution(handle);
    FrameAssembler assembler;
    bool ok = readFrames(handle, assembler, error);
    // Cancelling a scan that failed half-way is where backends may hang (see Watchdog).
    if (!ok)
        Watchdog::arm(5, 1, "ScanImage.exe: " + error + "\n");
    // Needed after a successful scan too: SANE ends a scan with sane_cancel(), and the handle is
    // closed after that.
    sane_cancel(handle);
    sane_close(handle);
    Watchdog::disarm();
    // Skipped after a failed read, so the message from readFrames() is not overwritten.
    if (ok)
        ok = assembler.finish(picture, error);
    // Set last, because finish() replaces the whole picture, its dpi included.
    if (ok)
        picture.dpi = dpi;
    return ok;
}
