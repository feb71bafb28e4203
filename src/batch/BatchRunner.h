#pragma once

#include "BatchRecipe.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class BatchTargets;
class OperationProgress;

// Runs a recipe over its files on worker threads, each taking the next file when it is done with
// one, every core busy; the image library keeps to one thread per file meanwhile, so the machine
// is not oversubscribed.
// Each file is independent: one that cannot be read or written is listed with its reason and the
// others go on. The signals arrive on the thread the runner lives in, which must run an event
// loop; nothing here touches a widget.
class BatchRunner : public QObject
{
    Q_OBJECT
public:
    struct Result
    {
        enum Outcome
        {
            Written,
            // The target existed and the recipe skips such files.
            Skipped,
            Failed,
            // Not finished when the batch was cancelled; nothing of it was written.
            Cancelled
        };
        QString input;
        QString output;
        Outcome outcome = Failed;
        QString reason;
    };

    explicit BatchRunner(const BatchRecipe &recipe, QObject *parent = nullptr);
    // Waits for the jobs that run: a cancel ends them at their next step.
    ~BatchRunner() override;

    // Workers to use: every core unless set, never more than the cores or the files. Only before
    // start().
    void setThreadCount(int threads);
    int threadCount() const;
    // Collects the inputs and starts; finished() follows also for a batch of no files.
    void start();
    // Files already written stay; the ones being worked on stop and leave nothing behind.
    void cancel();
    bool isCancelled() const;
    bool isRunning() const { return running; }

    int total() const { return inputs.size(); }
    int done() const { return finishedCount; }
    // In input order, once finished() has come; the ones finished so far before that.
    QVector<Result> results() const;
    QVector<Result> failures() const;

signals:
    // A worker took up `input`.
    void fileStarted(const QString &input);
    // One more file is finished, in whatever way; `done` of `total`.
    void fileFinished(const BatchRunner::Result &result, int done, int total);
    void finished();

private:
    void work();
    Result process(int index);
    void record(int index, const Result &result);
    void joinWorkers();

    BatchRecipe recipe;
    QVector<BatchRecipe::Input> inputs;
    QVector<Result> outcomes;
    QVector<bool> present;
    int finishedCount = 0;
    bool running = false;
    int threadLimit;
    std::vector<std::thread> workers;
    // The index of the next file a worker takes.
    std::atomic<int> next{0};
    std::shared_ptr<OperationProgress> cancelToken;
    std::shared_ptr<BatchTargets> targets;
};

Q_DECLARE_METATYPE(BatchRunner::Result)
