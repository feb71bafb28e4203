#pragma once

#include "RecoveryStore.h"

#include <QObject>

class AutoSaver;
class DocumentArea;
class JobRunner;
class QImage;
class QWidget;

// At start: offers the documents that an editor which did not end normally left for recovery, and
// opens those the user recovers. A recovered document is modified and carries its own file's path,
// so that Save writes there; its copy moves into this editor's store and stays until the document
// is saved or closed. Copies that cannot be read stay where they were, for the next start.
class RecoveryOffer : public QObject
{
    Q_OBJECT
public:
    // Images are read by `jobs`, or at once without it; the dialog and messages open over
    // `dialogParent`, which also owns the offer.
    RecoveryOffer(AutoSaver *saver, DocumentArea *area, JobRunner *jobs, QWidget *dialogParent);

    // Asks if there is anything to recover, and deletes the offer once every recovered document
    // is open.
    void run();

private:
    void recover(const RecoveryStore::Entry &entry);
    void opened(const RecoveryStore::Entry &entry, const QImage &image, const QString &reason);
    void readingEnded();

    AutoSaver *saver;
    DocumentArea *documents;
    JobRunner *jobs;
    QWidget *parentWidget;
    int reading = 0;
};
