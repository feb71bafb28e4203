#include "AutoSaver.h"

#include "DocumentArea.h"
#include "PaintWidget.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <limits>

AutoSaver::AutoSaver(DocumentArea *area, const QString &recoveryRoot, QObject *parent)
    : QObject(parent), documents(area), recovery(recoveryRoot)
{
    worker.setMaxThreadCount(1);
    // A few seconds early or late make no difference to a copy taken every few minutes.
    timer.setTimerType(Qt::VeryCoarseTimer);
    connect(&timer, &QTimer::timeout, this, &AutoSaver::saveChanged);
    connect(documents, &DocumentArea::documentAdded, this, &AutoSaver::follow);
    for (PaintWidget *canvas : documents->canvases())
        follow(canvas);
}

AutoSaver::~AutoSaver()
{
    waitForWorker();
}

void AutoSaver::setIntervalSeconds(int seconds)
{
    if (seconds <= 0) {
        timer.stop();
        return;
    }
    // The timer counts milliseconds in an int.
    timer.start(qMin(seconds, std::numeric_limits<int>::max() / 1000) * 1000);
}

int AutoSaver::intervalSeconds() const
{
    return timer.isActive() ? timer.interval() / 1000 : 0;
}

bool AutoSaver::isIdle() const
{
    return worker.activeThreadCount() == 0;
}

void AutoSaver::follow(PaintWidget *canvas)
{
    if (ended || followed.contains(canvas))
        return;
    Document document;
    document.canvas = canvas;
    document.id = recovery.newId();
    // A document may open modified (a recovered one), and is copied at the next round then.
    document.changed = canvas->isModified();
    followed.insert(canvas, document);
    QObject *key = canvas;
    connect(canvas, &PaintWidget::contentChanged, this, [this, key] { onContentChanged(key); });
    connect(canvas, &QObject::destroyed, this, [this, key] { onDocumentGone(key); });
}

void AutoSaver::adopt(PaintWidget *canvas, const QString &id)
{
    follow(canvas);
    auto it = followed.find(canvas);
    if (it == followed.end())
        return;
    if (it->stored && it->id != id)
        startRemoval(*it);
    it->id = id;
    it->stored = true;
    it->changed = false;
}

void AutoSaver::onContentChanged(QObject *key)
{
    auto it = followed.find(key);
    if (it == followed.end() || !it->canvas)
        return;
    // Saved, or undone back to the state saved: the file itself is the copy now.
    if (!it->canvas->isModified()) {
        it->changed = false;
        if (it->stored)
            startRemoval(*it);
        return;
    }
    it->changed = true;
}

void AutoSaver::onDocumentGone(QObject *key)
{
    Document document = followed.take(key);
    if (document.stored)
        startRemoval(document);
}

void AutoSaver::saveChanged()
{
    for (auto it = followed.begin(); it != followed.end(); ++it) {
        // A copy still being written is followed by the next one at the next round.
        if (it->changed && !it->writing && it->canvas && it->canvas->isModified())
            startCopy(it.key(), *it);
    }
}

void AutoSaver::startCopy(QObject *key, Document &document)
{
    QString reason;
    if (!recovery.open(&reason)) {
        copyFinished(key, document.id, reason);
        return;
    }
    // Shares the document's pixels until the next stroke; the worker reads only its own copy.
    const QImage image = document.canvas->image();
    const QString path =
        DocumentArea::documentPath(qobject_cast<QMdiSubWindow *>(document.canvas->parentWidget()));
    const QString id = document.id;
    document.changed = false;
    document.writing = true;
    document.stored = true;
    const RecoveryStore *store = &recovery;
    worker.start([this, store, key, id, image, path] {
        QString error;
        if (!store->write(id, image, path, &error) && error.isEmpty())
            error = tr("The copy could not be written.");
        QMetaObject::invokeMethod(
            this, [this, key, id, error] { copyFinished(key, id, error); }, Qt::QueuedConnection);
    });
}

void AutoSaver::copyFinished(QObject *key, const QString &id, const QString &error)
{
    auto it = followed.find(key);
    if (it != followed.end() && it->id == id) {
        it->writing = false;
        if (!error.isEmpty())
            it->changed = true;
    }
    if (error.isEmpty())
        failing = false;
    else
        reportFailure(error);
}

void AutoSaver::reportFailure(const QString &reason)
{
    if (failing || ended)
        return;
    failing = true;
    emit failed(reason);
}

void AutoSaver::startRemoval(Document &document)
{
    document.stored = false;
    const RecoveryStore *store = &recovery;
    const QString id = document.id;
    worker.start([store, id] { store->remove(id); });
}

void AutoSaver::preserve()
{
    if (ended)
        return;
    for (auto it = followed.begin(); it != followed.end(); ++it) {
        // Also those with a copy on its way: it may miss the latest changes.
        if (it->canvas && it->canvas->isModified() && (it->changed || !it->stored))
            startCopy(it.key(), *it);
    }
    stop();
    waitForWorker();
}

void AutoSaver::finish()
{
    forgetDocuments();
    waitForWorker();
    recovery.finish();
}

void AutoSaver::stop()
{
    ended = true;
    timer.stop();
    forgetDocuments();
    disconnect(documents, nullptr, this, nullptr);
}

void AutoSaver::forgetDocuments()
{
    for (const Document &document : qAsConst(followed)) {
        if (document.canvas)
            disconnect(document.canvas, nullptr, this, nullptr);
    }
    followed.clear();
}

void AutoSaver::waitForWorker()
{
    worker.waitForDone();
}
