#include "RowParallel.h"

#include "OperationProgress.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {
// Below this many pixels, starting threads costs more than it saves.
constexpr long long onePassPixels = 64 * 1024;
// Bands of about this many pixels: small enough for a quick cancel and an even share of cores.
constexpr long long bandPixels = 256 * 1024;
} // namespace

void RowParallel::run(int rows, int rowCost, OperationProgress *progress, const Band &band)
{
    if (rows <= 0)
        return;
    const long long cost = std::max(1, rowCost);
    const int bandRows = int(std::clamp<long long>(bandPixels / cost, 1, rows));
    const int bands = (rows + bandRows - 1) / bandRows;
    const int threads =
        int(std::min<long long>({(long long)std::max(1u, std::thread::hardware_concurrency()),
                                 (long long)bands, std::max(1LL, rows * cost / onePassPixels)}));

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
        std::vector<std::thread> helpers;
        helpers.reserve(size_t(threads - 1));
        for (int i = 1; i < threads; ++i)
            helpers.emplace_back(work);
        work();
        for (std::thread &helper : helpers)
            helper.join();
    }
    if (failure)
        std::rethrow_exception(failure);
    if (progress)
        progress->checkCancelled();
}
