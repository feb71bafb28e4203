#pragma once

#include "RecoveryStore.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

class DocumentArea;
class PaintWidget;

// Keeps a copy of every modified document in the recovery store, so that a crash, a kill or a
// logout loses at most one interval's changes. Every interval it copies the documents that
// changed since their last copy: the image is taken on the GUI thread, as an implicitly shared
// copy, and encoded and written by a worker of its own, one file at a time in the order asked
// for. A document that is closed, or saved, loses its copy.
class AutoSaver : public QObject
{
    Q_OBJECT
public:
    // Follows every document `area` adds from now on; the copies go to a store in `recoveryRoot`.
    AutoSaver(DocumentArea *area, const QString &recoveryRoot, QObject *parent = nullptr);
    // Waits for the worker; the copies stay unless finish() removed them.
    ~AutoSaver() override;

    RecoveryStore *store() { return &recovery; }

    // Seconds between two rounds of copies; 0, as at the start, stops them.
    void setIntervalSeconds(int seconds);
    int intervalSeconds() const;
    // Nothing is being written or removed.
    bool isIdle() const;

    // Copies now what changed since the last round, without waiting for the worker.
    void saveChanged();
    // For an end without questions (a logout): copies what changed and waits until every copy is
    // written. From then on nothing is copied or removed, so that the copies outlive the
    // documents' windows.
    void preserve();
    // For a normal end, once every document was closed: removes all copies of this editor. The
    // documents added after it are followed as before.
    void finish();
    // Blocks until the worker has written or removed everything asked for.
    void waitForWorker();

    // `canvas`, already added, was recovered from the copy that is now stored under `id`.
    void adopt(PaintWidget *canvas, const QString &id);
    // Copies cannot be kept, for `reason` (a recovery folder refused at the start): said through
    // failed() as a copy that failed is, once until a copy succeeds.
    void reportFailure(const QString &reason);

signals:
    // A copy could not be written; reported once until a copy succeeds again.
    void failed(const QString &reason);

private:
    struct Document
    {
        QPointer<PaintWidget> canvas;
        QString id;
        // Changed since the copy last taken.
        bool changed = false;
        // A copy was asked for and not removed since.
        bool stored = false;
        bool writing = false;
    };

    void follow(PaintWidget *canvas);
    void onContentChanged(QObject *canvas);
    void onDocumentGone(QObject *canvas);
    void startCopy(QObject *key, Document &document);
    void startRemoval(Document &document);
    void copyFinished(QObject *key, const QString &id, const QString &error);
    void stop();
    void forgetDocuments();

    DocumentArea *documents;
    RecoveryStore recovery;
    QTimer timer;
    // One thread: the files of one document are written and removed in the order asked for.
    QThreadPool worker;
    QHash<QObject *, Document> followed;
    bool ended = false;
    bool failing = false;
};
