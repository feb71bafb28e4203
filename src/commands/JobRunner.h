#pragma once

#include "OperationProgress.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QTimer;

// Runs long work for documents on worker threads, one job per document at a time, so that the
// window keeps painting. Each job reports into its own progress, which the runner offers to one
// progress display (the newest job still running); cancelling discards what the work made.
//
// Each job gets a thread of its own, as many at once as the machine has cores; the others wait
// their turn. A thread that cannot be made (the address space or the thread limit is used up)
// ends its job with the error that memory ran out, as if the work had said so.
class JobRunner : public QObject
{
    Q_OBJECT
public:
    // Runs on a worker: it touches only what it was given, reports into `progress` and stops soon
    // once that is cancelled. A std::exception ends the job with its message as the error.
    using Work = std::function<void(OperationProgress &progress)>;
    struct Outcome
    {
        bool cancelled = false;
        QString error;
        bool succeeded() const { return !cancelled && error.isEmpty(); }
    };
    // Runs on the GUI thread once the work has ended, also when it was cancelled; never after
    // the owner or the runner has gone.
    using Done = std::function<void(const Outcome &outcome)>;

    explicit JobRunner(QObject *parent = nullptr);
    // Cancels every job and waits for the workers, so that no thread outlives the runner; jobs
    // still waiting for a worker never run.
    ~JobRunner() override;

    // Starts `work` for `owner` (a document); false, and nothing started, while the owner has a
    // job running. A job whose owner is destroyed is cancelled and its `done` is dropped.
    bool start(QObject *owner, const QString &title, Work work, Done done);
    // Runs `work` and then `done` at once, on the calling thread: for work too small to be worth
    // a thread, where a busy state that flickers on and off would only distract.
    static void runHere(const Work &work, const Done &done);

    bool isRunning(const QObject *owner) const;
    bool isIdle() const { return jobs.isEmpty(); }
    void cancel(const QObject *owner);
    void cancelAll();
    // Blocks until every job has run on a worker and ended (their results are still delivered
    // later).
    void waitForWorkers();

    // Images of at most this many pixels are worked on in the calling thread (tests set 0 to
    // send everything to a worker).
    static qint64 inlinePixelLimit();
    static void setInlinePixelLimit(qint64 pixels);
    static bool runsInline(qint64 pixels) { return pixels <= inlinePixelLimit(); }

public slots:
    // Cancels the job the progress display shows.
    void cancelShown();

signals:
    // The progress display should show `title` at `fraction` (negative: amount unknown).
    void progressShown(const QString &title, double fraction);
    // No job is running any more.
    void progressHidden();
    // A job of `owner` started or ended.
    void runningChanged(QObject *owner);

private:
    struct Job;
    // Gives workers to the waiting jobs, up to `limit` at work at once.
    void startWaiting(int limit);
    void launch(Job *job);
    void finish(Job *job);
    void showProgress();
    Job *shownJob() const;

    QVector<Job *> jobs;
    int workerLimit;
    QTimer *progressTimer;
};
