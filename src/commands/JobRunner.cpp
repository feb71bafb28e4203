#include "JobRunner.h"

#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <limits>
#include <new>
#include <system_error>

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
    try {
        work(progress);
    } catch (const OperationProgress::OperationCancelled &) {
    } catch (const std::bad_alloc &) {
        if (!progress.isCancelled())
            return notEnoughMemory();
    } catch (const std::system_error &error) {
        // A helper thread of the work could not start: memory again, in other words.
        if (progress.isCancelled())
            return QString();
        const std::error_code code = error.code();
        if (code == std::errc::resource_unavailable_try_again ||
            code == std::errc::not_enough_memory)
            return notEnoughMemory();
        return QString::fromLocal8Bit(error.what());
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
    enum State
    {
        Waiting,
        Working,
        // Its worker could not start; its end is on its way.
        Refused
    };

    QPointer<QObject> owner;
    QString title;
    std::shared_ptr<OperationProgress> progress;
    Work work;
    Done done;
    State state = Waiting;
    QThread *worker = nullptr;
    // Written by the worker before it ends, read once it has.
    QString error;
    // Kept so that the link can be cut before the job is deleted, as its lambda holds the bare job
    // pointer.
    QMetaObject::Connection ownerGone;
};

JobRunner::JobRunner(QObject *parent)
    : QObject(parent), workerLimit(qMax(1, QThread::idealThreadCount())),
      progressTimer(new QTimer(this))
{
    // Progress is read, not pushed: the worker never waits for the GUI.
    progressTimer->setInterval(50);
    connect(progressTimer, &QTimer::timeout, this, &JobRunner::showProgress);
}

JobRunner::~JobRunner()
{
    for (Job *job : qAsConst(jobs)) {
        job->progress->cancel();
        disconnect(job->ownerGone);
        if (job->worker)
            job->worker->disconnect(this);
    }
    for (Job *job : qAsConst(jobs)) {
        if (job->worker)
            job->worker->wait();
        delete job->worker;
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
    auto *job = new Job;
    job->owner = owner;
    job->title = title;
    job->progress = std::make_shared<OperationProgress>();
    job->work = std::move(work);
    job->done = std::move(done);
    jobs.append(job);
    if (owner)
        job->ownerGone = connect(owner, &QObject::destroyed, this, [job] {
            job->progress->cancel();
            job->done = nullptr;
        });
    startWaiting(workerLimit);
    emit runningChanged(owner);
    showProgress();
    progressTimer->start();
    return true;
}

void JobRunner::startWaiting(int limit)
{
    int working = 0;
    for (const Job *job : qAsConst(jobs))
        working += job->state == Job::Working;
    for (Job *job : qAsConst(jobs)) {
        if (working >= limit)
            return;
        if (job->state == Job::Waiting) {
            launch(job);
            working += job->state == Job::Working;
        }
    }
}

void JobRunner::launch(Job *job)
{
    job->state = Job::Working;
    job->worker = QThread::create([job] {
        // The work's captures (images, often) go with the worker, not with the job.
        const Work work = std::move(job->work);
        job->error = runWork(work, *job->progress);
    });
    connect(job->worker, &QThread::finished, this, [this, job] { finish(job); });
    job->worker->start();
    if (job->worker->isRunning() || job->worker->isFinished())
        return;
    // The thread could not be made: the job ends as work that ran out of memory ends, later, as
    // every job's end comes.
    delete job->worker;
    job->worker = nullptr;
    job->work = nullptr;
    job->state = Job::Refused;
    job->error = notEnoughMemory();
    QTimer::singleShot(0, this, [this, job] { finish(job); });
}

void JobRunner::finish(Job *job)
{
    if (job->worker) {
        job->worker->wait();
        delete job->worker;
    }
    jobs.removeOne(job);
    disconnect(job->ownerGone);
    Outcome outcome;
    outcome.cancelled = job->progress->isCancelled();
    outcome.error = outcome.cancelled ? QString() : job->error;
    const QPointer<QObject> owner = job->owner;
    Done done = std::move(job->done);
    delete job;
    startWaiting(workerLimit);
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
    // Here, where nothing else can run meanwhile, the waiting jobs need not wait their turn.
    startWaiting(std::numeric_limits<int>::max());
    for (Job *job : qAsConst(jobs))
        if (job->worker)
            job->worker->wait();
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
