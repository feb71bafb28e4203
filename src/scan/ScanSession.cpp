/*
 * Drives one helper run at a time, either a listing that ends in the source dialog or a scan that
 * ends in a page. ScanManager's signals bring each outcome back here. A listing is finished in its
 * handler, while a scan that ended normally goes on to a worker thread that reads the picture, and
 * onResultRead then places it on the GUI thread. scanPage marks a scan in progress and turns null
 * if the page is destroyed meanwhile, so the handlers check it before they touch the page.
 */
#include "ScanSession.h"

#include "OperationProgress.h"
#include "PaintWidget.h"
#include "PlainMessage.h"
#include "ProgressPanel.h"
#include "ScanDevicesDialog.h"
#include "ScanManager.h"
#include "ScanResultReader.h"

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>

// Shared by the session and the worker's lambda, so it lives until the last of them lets go. While
// the thread runs, the session only cancels the progress; it looks at the reader after the thread
// has ended.
struct ScanSession::Reading
{
    OperationProgress progress;
    ScanResultReader reader;
};

ScanSession::ScanSession(QWidget *parentWidget, ProgressPanel *progress, QObject *parent)
    : QObject(parent), dialogParent(parentWidget), progressPanel(progress),
      manager(new ScanManager(this))
{
    connect(manager, &ScanManager::listFinished, this, &ScanSession::onListFinished);
    connect(manager, &ScanManager::scanFinished, this, &ScanSession::onScanFinished);
    connect(manager, &ScanManager::helperFailed, this, &ScanSession::onHelperFailed);
    if (progressPanel)
        connect(progressPanel, &ProgressPanel::cancelRequested, this, &ScanSession::cancel);
}

ScanSession::~ScanSession()
{
    // reading and readingThread are set together and cleared together, so reading is valid here.
    // Cancelling first keeps the wait short, and the thread must have ended before its object is
    // deleted.
    if (readingThread) {
        reading->progress.cancel();
        readingThread->wait();
        delete readingThread;
    }
}

QString ScanSession::resultFileName()
{
    return ScanManager::resultFileName();
}

void ScanSession::setTimeout(int milliseconds)
{
    manager->setTimeout(milliseconds);
}

bool ScanSession::isBusy() const
{
    // The two halves overlap: readResult creates the thread inside the manager's finished signal,
    // before the manager releases its process, so no other run can slip in between.
    return manager->isRunning() || readingThread;
}

bool ScanSession::ready()
{
    if (!isBusy())
        return true;
    showMessage(QMessageBox::Information, tr("Scan"),
                tr("The scanner is still busy. Try again when it has finished."));
    return false;
}

void ScanSession::chooseSource()
{
    if (!ready())
        return;
    // Shown before the listing starts, because a failure to start can be reported from inside
    // listDevices(), and endRun then closes the panel.
    if (progressPanel)
        progressPanel->begin(tr("Looking for scan sources…"));
    manager->listDevices();
}

void ScanSession::scanInto(PaintWidget *page)
{
    if (isBusy())
        return;
    scanPage = page;
    if (page)
        page->setBusy(true);
    if (progressPanel)
        progressPanel->begin(tr("Scanning…"));
    // Last: a helper that cannot be started reports it at once.
    manager->scan();
}

void ScanSession::cancel()
{
    // Only one of the two has something to stop: reading is null while the helper runs, and the
    // manager ignores a cancel once its helper has ended.
    if (reading)
        reading->progress.cancel();
    manager->cancel();
}

void ScanSession::endRun()
{
    if (scanPage)
        scanPage->setBusy(false);
    scanPage = nullptr;
    if (progressPanel)
        progressPanel->end();
}

void ScanSession::onListFinished(int, QProcess::ExitStatus exitStatus)
{
    endRun();
    // The exit code is not looked at: a killed or crashed helper shows in exitStatus, and one that
    // ended by itself is judged by the sources it listed.
    if (exitStatus != QProcess::NormalExit) {
        reportStop(false);
        return;
    }
    if (manager->devices().isEmpty()) {
        // An empty list to choose from would only puzzle.
        showMessage(QMessageBox::Information, tr("Select Source"),
                    tr("No scanner was found. Check that the scanner is connected and switched "
                       "on, then try again."),
                    details());
        return;
    }
    // exec() runs inside the manager's finished signal, so isBusy() stays true and a new run is
    // refused until the dialog closes. Rejecting it keeps the earlier device number.
    ScanDevicesDialog dialog(dialogParent);
    dialog.setDevices(manager->devices());
    if (dialog.exec() == QDialog::Accepted)
        manager->setDevice(dialog.selectedDevice());
}

void ScanSession::onScanFinished(int, QProcess::ExitStatus exitStatus)
{
    if (exitStatus != QProcess::NormalExit) {
        reportStop(true);
    } else if (!scanPage) {
        // The page was closed: nobody wants the picture.
        endRun();
    } else {
        readResult();
    }
}

void ScanSession::readResult()
{
    // This copy keeps the folder on disk after the manager lets go of it, which happens once this
    // handler has returned.
    std::shared_ptr<QTemporaryDir> folder = manager->workFolder();
    if (!folder) {
        failScan(tr("The scan gave no picture."));
        return;
    }
    // The helper's words are gone with its process once the picture is read.
    helperErrors = manager->errorText();
    const QString path = QDir(folder->path()).filePath(resultFileName());
    reading = std::make_shared<Reading>();
    readingThread = QThread::create([job = reading, folder, path]() mutable {
        job->reader.read(path, &job->progress);
        // The picture is read: its folder goes now, unless the manager still holds it.
        folder.reset();
    });
    // finished is emitted on the worker thread; with this object as the receiver, the call is
    // queued to the GUI thread, where the page may be touched.
    connect(readingThread, &QThread::finished, this, &ScanSession::onResultRead);
    readingThread->start();
}

void ScanSession::onResultRead()
{
    readingThread->wait();
    readingThread->deleteLater();
    readingThread = nullptr;
    // The member is emptied so that a later cancel() finds no reading, while this copy keeps the
    // reader alive to the end of the function.
    const std::shared_ptr<Reading> done = std::move(reading);
    const ScanResultReader &reader = done->reader;
    const QPointer<PaintWidget> page = scanPage;
    if (!page) {
        endRun();
        return;
    }
    switch (reader.status()) {
    case ScanResultReader::Cancelled:
        endRun();
        break;
    case ScanResultReader::Refused:
        failScan(tr("The scan gave no picture that could be read."), reader.reason());
        break;
    case ScanResultReader::Read:
    case ScanResultReader::ReadDamaged:
        endRun();
        page->setImage(reader.image());
        page->fitToView();
        if (reader.status() == ScanResultReader::ReadDamaged)
            showMessage(
                QMessageBox::Warning, tr("Warning"),
                tr("The scan is damaged: only part of it could be read.\n%1").arg(reader.reason()));
        break;
    }
}

void ScanSession::onHelperFailed(const QString &message)
{
    const bool scan = scanPage;
    if (scan) {
        failScan(tr("Scanning is not available on this computer."), message);
        return;
    }
    endRun();
    showError(tr("Scanning is not available on this computer."), message);
}

void ScanSession::failScan(const QString &message, const QString &reason)
{
    // The page and the details are taken before endRun() and the clearing below, which would lose
    // them.
    const QPointer<PaintWidget> page = scanPage;
    const QString moreDetails = details(reason);
    endRun();
    helperErrors.clear();
    if (page)
        emit pageLeftBlank(page);
    showError(message, moreDetails);
}

QString ScanSession::details(const QString &reason) const
{
    const QString helper = helperErrors.isEmpty() ? manager->errorText() : helperErrors;
    QStringList parts;
    if (!reason.isEmpty())
        parts << reason;
    if (!helper.isEmpty())
        parts << tr("The scanning helper %1 wrote:").arg(ScanManager::programName()) + '\n' +
                     helper;
    return parts.join(QStringLiteral("\n\n"));
}

void ScanSession::reportStop(bool scan)
{
    QString message;
    QString reason;
    switch (manager->stopReason()) {
    case ScanManager::Stop::Cancelled:
        // The user asked for it; the page made for the scan goes without a word.
        if (scan && scanPage)
            emit pageLeftBlank(scanPage);
        // Comes after the signal, because it forgets the page that the signal names.
        endRun();
        return;
    case ScanManager::Stop::TimedOut: {
        // Rounded up to whole seconds and at least 1: 1500 ms gives 2, while 0 ms gives 0 and is
        // raised to 1.
        const int seconds = qMax(1, (manager->timeout() + 999) / 1000);
        message = scan ? tr("The scanner did not finish within %1 seconds, so the scan was "
                            "stopped.")
                             .arg(seconds)
                       : tr("The scanners could not be listed within %1 seconds.").arg(seconds);
        reason = tr("The scanning helper %1 did not finish within %2 seconds and was stopped.")
                     .arg(ScanManager::programName())
                     .arg(seconds);
        break;
    }
    case ScanManager::Stop::None:
        message = scan ? tr("The scan failed: the scanner stopped before the picture was "
                            "finished.")
                       : tr("The scanners could not be listed.");
        reason = tr("The scanning helper %1 stopped unexpectedly.").arg(ScanManager::programName());
        break;
    }
    if (scan) {
        failScan(message, reason);
        return;
    }
    endRun();
    showError(message, details(reason));
}

void ScanSession::showError(const QString &message, const QString &moreDetails)
{
    showMessage(QMessageBox::Critical, tr("Error"), message, moreDetails);
}

void ScanSession::showMessage(QMessageBox::Icon icon, const QString &title, const QString &text,
                              const QString &moreDetails)
{
    // Plain text: the message may quote the helper or a decoder, whose words could look like
    // markup.
    PlainMessage::show(dialogParent, icon, title, text, moreDetails);
}
