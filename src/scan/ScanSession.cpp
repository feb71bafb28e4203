#include "ScanSession.h"

#include "PaintWidget.h"
#include "ScanDevicesDialog.h"
#include "ScanManager.h"

#include <QFile>
#include <QImageReader>
#include <QMessageBox>

ScanSession::ScanSession(QWidget *parentWidget, QObject *parent)
    : QObject(parent), dialogParent(parentWidget), manager(new ScanManager(this))
{
    connect(manager, &ScanManager::listFinished, this, &ScanSession::onListFinished);
    connect(manager, &ScanManager::scanFinished, this, &ScanSession::onScanFinished);
    connect(manager, &ScanManager::helperFailed, this, &ScanSession::onHelperFailed);
}

ScanSession::~ScanSession() = default;

QString ScanSession::resultFileName()
{
    return QStringLiteral("FROM_SCANNER.bmp");
}

bool ScanSession::ready()
{
    if (!manager->isRunning())
        return true;
    QMessageBox::information(dialogParent, tr("Scan"),
                             tr("The scanner is still busy. Try again when it has finished."));
    return false;
}

void ScanSession::chooseSource()
{
    if (ready())
        manager->listDevices();
}

void ScanSession::scanInto(PaintWidget *page)
{
    scanPage = page;
    if (page)
        page->setBusy(true);
    manager->scan();
}

void ScanSession::endPage()
{
    if (scanPage)
        scanPage->setBusy(false);
}

void ScanSession::onListFinished(int, QProcess::ExitStatus exitStatus)
{
    if (exitStatus != QProcess::NormalExit) {
        emit failed(
            tr("The scanning helper %1 stopped unexpectedly.").arg(ScanManager::programName()));
        return;
    }
    ScanDevicesDialog dialog(dialogParent);
    dialog.setDevices(manager->devices());
    if (dialog.exec() == QDialog::Accepted)
        manager->setDevice(dialog.selectedDevice());
}

void ScanSession::onScanFinished(int, QProcess::ExitStatus exitStatus)
{
    endPage();
    const QString fileName = resultFileName();
    if (exitStatus != QProcess::NormalExit) {
        emit failed(
            tr("The scanning helper %1 stopped unexpectedly.").arg(ScanManager::programName()));
    } else if (scanPage) {
        QImageReader reader(fileName);
        reader.setDecideFormatFromContent(true);
        const QImage scanned = reader.read();
        // Without a picture the blank page stays as it is.
        if (scanned.isNull()) {
            emit failed(
                tr("The scan gave no picture that could be read: %1").arg(reader.errorString()));
        } else {
            scanPage->setImage(scanned);
            scanPage->fitToView();
        }
    }
    scanPage = nullptr;
    QFile::remove(fileName);
}

void ScanSession::onHelperFailed(const QString &message)
{
    endPage();
    scanPage = nullptr;
    emit failed(message);
}
