#include "RecoveryOffer.h"

#include "AutoSaver.h"
#include "DocumentArea.h"
#include "ImageLoader.h"
#include "JobRunner.h"
#include "PaintWidget.h"
#include "PlainMessage.h"
#include "RecoveryDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <memory>

RecoveryOffer::RecoveryOffer(AutoSaver *autoSaver, DocumentArea *area, JobRunner *jobRunner,
                             QWidget *dialogParent)
    : QObject(dialogParent), saver(autoSaver), documents(area), jobs(jobRunner),
      parentWidget(dialogParent)
{
}

void RecoveryOffer::run()
{
    RecoveryStore *store = saver->store();
    const QVector<RecoveryStore::Entry> entries = store->claimAbandoned();
    // A refused folder is said now, in the window, and not again at the first copy.
    if (!store->refusal().isEmpty())
        saver->reportFailure(store->refusal());
    RecoveryDialog::Choice choice = RecoveryDialog::Later;
    QVector<bool> checked;
    if (!entries.isEmpty()) {
        RecoveryDialog dialog(entries, parentWidget);
        dialog.exec();
        choice = dialog.choice();
        for (int i = 0; i < entries.size(); ++i)
            checked << dialog.isChecked(i);
    }
    // The count keeps the claims until the last reading has ended, even if one ends at once.
    ++reading;
    for (int i = 0; i < entries.size(); ++i) {
        if (choice == RecoveryDialog::Discard ||
            (choice == RecoveryDialog::Recover && !checked.at(i)))
            store->discard(entries.at(i));
        else if (choice == RecoveryDialog::Recover)
            recover(entries.at(i));
    }
    readingEnded();
}

void RecoveryOffer::recover(const RecoveryStore::Entry &entry)
{
    ++reading;
    auto loader = std::make_shared<ImageLoader>();
    const JobRunner::Work work = [loader, entry](OperationProgress &progress) {
        loader->load(entry.imagePath, &progress);
    };
    const JobRunner::Done done = [this, loader, entry](const JobRunner::Outcome &outcome) {
        if (!outcome.cancelled)
            opened(entry, loader->image(),
                   outcome.error.isEmpty() ? loader->reason() : outcome.error);
        readingEnded();
    };
    if (!jobs) {
        JobRunner::runHere(work, done);
        return;
    }
    // Each reading has an owner of its own, so that several run at once.
    auto *owner = new QObject(this);
    const QString title =
        entry.documentPath.isEmpty() ? tr("Untitled") : QFileInfo(entry.documentPath).fileName();
    jobs->start(owner, title, work, [owner, done](const JobRunner::Outcome &outcome) {
        owner->deleteLater();
        done(outcome);
    });
}

void RecoveryOffer::opened(const RecoveryStore::Entry &entry, const QImage &image,
                           const QString &reason)
{
    const QString name = entry.documentPath.isEmpty()
                             ? tr("Untitled")
                             : QDir::toNativeSeparators(entry.documentPath);
    if (image.isNull()) {
        PlainMessage::show(
            parentWidget, QMessageBox::Warning, tr("Recover Documents"),
            tr("The copy of %1 could not be read; it is kept for the next start.\n%2")
                .arg(name, reason));
        return;
    }
    const QString id = saver->store()->adopt(entry);
    auto *canvas = new PaintWidget(image, entry.documentPath, QString());
    documents->addDocument(canvas);
    // No state of a history has id 0: the document stays modified until it is saved.
    canvas->markSaved(0);
    // A copy that could not be moved here stays in the old folder; this editor writes its own at
    // the next round.
    if (!id.isEmpty())
        saver->adopt(canvas, id);
}

void RecoveryOffer::readingEnded()
{
    if (--reading > 0)
        return;
    saver->store()->releaseClaimed();
    deleteLater();
}
