/*
 * Moves work to a thread pool and brings its outcome back to the runner's own thread. start()
 * lists a Job and hands its work and a shared progress to the pool; the future watcher then calls
 * finish(), which reports the outcome and frees the job. The job list has no lock and belongs to
 * the runner's thread, while a worker sees just its work and progress. Cancelling only marks the
 * progress, so the owner still counts as running until finish() takes the job off the list.
 */
#include "JobRunner.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <exception>
#include <new>

namespace {
// 1 << 20 is 1,048,576 pixels: an image of 1024 x 1024 still runs inline, one of 1025 x 1024 goes
// to a worker.
std::atomic<qint64> inlineLimit{qint64(1) << 20};

QString notEnoughMemory()
{
    return QObject::tr("There is not enough memory for this operation.");
}

// The error of a run, empty on success or cancel.
QString runWork(const JobRunner::Work &work, OperationProgress &progress)
{
    // Exceptions become text here, so that only a string has to cross from the worker to the
    // runner's thread.
    try {
        work(progress);
    } catch (const OperationProgress::OperationCancelled &) {
    } catch (const std::bad_alloc &) {
        // After a cancel the result is discarded anyway, so running out of memory is no longer
        // worth an error.
        if (!progress.isCancelled())
            return notEnoughMemory();
    } catch (const std::exception &exception) {
        if (!progress.isCancelled())
            return QString::fromLocal8Bit(exception.what());
    } catch (...) {
        return QObject::tr("The operation failed.");
    }
    return QString();
}
} // namespace

struct JobRunner::Job
{
    QPointer<QObject> owner;
    QString title;
    std::shared_ptr<OperationProgress> progress;
    Done done;
    QFutureWatcher<QString> *watcher;
    // Kept so that the link can be cut before the job is deleted, as its lambda holds the bare job
    // pointer.
    QMetaObject::Connection ownerGone;
};

JobRunner::JobRunner(QObject *parent) : QObject(parent), progressTimer(new QTimer(this))
{
    // Progress is read, not pushed: the worker never waits for the GUI.
    progressTimer->setInterval(50);
    connect(progressTimer, &QTimer::timeout, this, &JobRunner::showProgress);
}

JobRunner::~JobRunner()
{
    // All jobs are cancelled before the wait, so the workers wind down together; cutting the links
    // keeps finish() from being called for a job deleted below.
    for (Job *job : qAsConst(jobs)) {
        job->progress->cancel();
        disconnect(job->ownerGone);
        job->watcher->disconnect(this);
    }
    pool.waitForDone();
    for (Job *job : qAsConst(jobs)) {
        delete job->watcher;
        delete job;
    }
}

qint64 JobRunner::inlinePixelLimit()
{
    return inlineLimit.load();
}

void JobRunner::setInlinePixelLimit(qint64 pixels)
{
    inlineLimit.store(pixels);
}

void JobRunner::runHere(const Work &work, const Done &done)
{
    OperationProgress progress;
    Outcome outcome;
    outcome.error = runWork(work, progress);
    if (done)
        done(outcome);
}

bool JobRunner::start(QObject *owner, const QString &title, Work work, Done done)
{
    if (isRunning(owner))
        return false;
    auto *job = new Job{owner,
                        title,
                        std::make_shared<OperationProgress>(),
                        std::move(done),
                        new QFutureWatcher<QString>(this),
                        {}};
    jobs.append(job);
    // The lambda takes the job itself: a QPointer is already null when destroyed() is emitted, so
    // a search by owner would not find it.
    if (owner)
        job->ownerGone = connect(owner, &QObject::destroyed, this, [job] {
            job->progress->cancel();
            job->done = nullptr;
        });
    // Connected before the future is set, so that even work which ends at once is noticed.
    connect(job->watcher, &QFutureWatcher<QString>::finished, this, [this, job] { finish(job); });
    std::shared_ptr<OperationProgress> progress = job->progress;
    job->watcher->setFuture(QtConcurrent::run(
        &pool, [work = std::move(work), progress] { return runWork(work, *progress); }));
    emit runningChanged(owner);
    showProgress();
    progressTimer->start();
    return true;
}

void JobRunner::finish(Job *job)
{
    // Off the list before `done` is called, so that `done` can start the owner's next job.
    jobs.removeOne(job);
    disconnect(job->ownerGone);
    Outcome outcome;
    outcome.cancelled = job->progress->isCancelled();
    // A cancel outweighs whatever the work returned, even if it ran to its end.
    outcome.error = outcome.cancelled ? QString() : job->watcher->result();
    job->watcher->deleteLater();
    const QPointer<QObject> owner = job->owner;
    // Moved out because the job is deleted before the callback runs.
    Done done = std::move(job->done);
    delete job;
    if (jobs.isEmpty()) {
        progressTimer->stop();
        emit progressHidden();
    } else {
        showProgress();
    }
    // The owner's own state (busy, saved) is settled before anyone hears the job has ended.
    if (done)
        done(outcome);
    emit runningChanged(owner);
}

bool JobRunner::isRunning(const QObject *owner) const
{
    for (const Job *job : jobs)
        if (job->owner.data() == owner)
            return true;
    return false;
}

void JobRunner::cancel(const QObject *owner)
{
    for (Job *job : qAsConst(jobs))
        if (job->owner.data() == owner)
            job->progress->cancel();
}

void JobRunner::cancelAll()
{
    for (Job *job : qAsConst(jobs))
        job->progress->cancel();
}

void JobRunner::waitForWorkers()
{
    pool.waitForDone();
}

JobRunner::Job *JobRunner::shownJob() const
{
    // Newest first: with jobs A, B and C where C is cancelled but not yet ended, B is shown.
    for (auto it = jobs.crbegin(); it != jobs.crend(); ++it)
        if (!(*it)->progress->isCancelled())
            return *it;
    return nullptr;
}

void JobRunner::cancelShown()
{
    if (Job *job = shownJob())
        job->progress->cancel();
    // The display passes to the next job now instead of at the next timer tick.
    showProgress();
}

void JobRunner::showProgress()
{
    if (const Job *job = shownJob())
        emit progressShown(job->title, job->progress->fraction());
    else
        emit progressHidden();
}
