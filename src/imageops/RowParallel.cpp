#include "RowParallel.h"

#include "OperationProgress.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {
// Costs in table lookups of one pixel, about half a nanosecond each. Below this much work one
// thread is quicker: waking helpers takes tens of microseconds, and a helper the system schedules
// late holds up the end.
constexpr long long onePassCost = 1 << 20;
// Bands of about this much work: small enough for an even share of the cores and a quick cancel.
constexpr long long bandCost = 64 * 1024;

// Helpers of its own that stay started: a preview runs at every repaint, where starting threads
// each time would cost as much as the work. Apart from Qt's global pool, which long work of other
// kinds may fill.
QThreadPool &helperPool()
{
    static QThreadPool *const pool = [] {
        auto *threads = new QThreadPool;
        threads->setMaxThreadCount(int(std::max(1u, std::thread::hardware_concurrency())));
        threads->setExpiryTimeout(60000);
        return threads;
    }();
    return *pool;
}
} // namespace

void RowParallel::run(int rows, int rowCost, OperationProgress *progress, const Band &band)
{
    if (rows <= 0)
        return;
    const long long cost = std::max(1, rowCost);
    const int bandRows = int(std::clamp<long long>(bandCost / cost, 1, rows));
    const int bands = (rows + bandRows - 1) / bandRows;
    const int threads =
        int(std::min<long long>({(long long)std::max(1u, std::thread::hardware_concurrency()),
                                 (long long)bands, std::max(1LL, rows * cost / onePassCost)}));

    std::atomic<int> next{0};
    std::atomic<int> rowsDone{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&] {
        for (;;) {
            if (progress && progress->isCancelled())
                return;
            const int index = next.fetch_add(1);
            if (index >= bands)
                return;
            const int first = index * bandRows;
            const int end = std::min(rows, first + bandRows);
            try {
                band(first, end);
            } catch (...) {
                const std::lock_guard<std::mutex> guard(failureLock);
                if (!failure)
                    failure = std::current_exception();
                next.store(bands);
                return;
            }
            const int done = rowsDone.fetch_add(end - first) + (end - first);
            if (progress)
                progress->report(done, rows);
        }
    };
    if (threads <= 1) {
        work();
    } else {
        // The calling thread works too, so the bands get done even while every helper is busy
        // elsewhere; helpers that start late find no band left and end at once.
        std::mutex endLock;
        std::condition_variable ended;
        int running = threads - 1;
        for (int i = 1; i < threads; ++i) {
            helperPool().start([&] {
                work();
                const std::lock_guard<std::mutex> guard(endLock);
                if (--running == 0)
                    ended.notify_one();
            });
        }
        work();
        std::unique_lock<std::mutex> guard(endLock);
        ended.wait(guard, [&] { return running == 0; });
    }
    if (failure)
        std::rethrow_exception(failure);
    if (progress)
        progress->checkCancelled();
}
