#pragma once

#include <QtGlobal>

#include <atomic>
#include <stdexcept>

// Progress of one long operation, shared by the thread that runs it and the thread that shows it.
// The running side reports how far it got and asks whether it should stop; the showing side reads
// the fraction and may cancel. Every member is safe to call from any thread.
class OperationProgress
{
public:
    // `done` of `total` units are finished; a total of 0 or less means the amount is unknown.
    void report(qint64 done, qint64 total)
    {
        permille.store(total > 0 ? int(qBound<qint64>(0, done * 1000 / total, 1000)) : -1,
                       std::memory_order_relaxed);
    }
    // Between 0 and 1, or a negative number while the amount of work is unknown.
    double fraction() const
    {
        const int value = permille.load(std::memory_order_relaxed);
        return value < 0 ? -1.0 : value / 1000.0;
    }

    void cancel() { cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return cancelled.load(std::memory_order_relaxed); }
    // For the running side: ends the operation with OperationCancelled once cancelled.
    void checkCancelled() const
    {
        if (isCancelled())
            throw OperationCancelled();
    }

    struct OperationCancelled : std::runtime_error {
        OperationCancelled() : std::runtime_error("The operation was cancelled.") {}
    };

private:
    std::atomic<int> permille{-1};
    std::atomic<bool> cancelled{false};
};
