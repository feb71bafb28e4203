#include "ScanManager.h"

#include <QErrorMessage>
#include <QRegularExpression>
#include <QTextDocument>
#include <QWidget>

ScanManager::ScanManager(QObject *parent) : QObject(parent) {}

ScanManager::~ScanManager()
{
    // A run still going when the editor closes is stopped; nobody is left to take its result.
    if (process) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(3000);
    }
}

QString ScanManager::programName()
{
    return QStringLiteral("ScanImage.exe");
}

void ScanManager::listDevices()
{
    if (isRunning())
        return;
    deviceList.clear();
    scanning = 0;
    start({"cdsm", "lds", "q"});
}

void ScanManager::scan()
{
    if (isRunning())
        return;
    scanning = 1;
    start({"cdsm", QString("cds%1").arg(device), "scan", "q"});
}

void ScanManager::start(const QStringList &arguments)
{
    process = new QProcess(this);
    connect(process, &QProcess::readyReadStandardOutput, this,
            &ScanManager::onReadyReadStandardOutput);
    connect(process, &QProcess::readyReadStandardError, this,
            &ScanManager::onReadyReadStandardError);
    // The main window's handler runs before onFinished releases the process.
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            scanning ? &ScanManager::scanFinished : &ScanManager::listFinished);
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &ScanManager::onFinished);
    connect(process, &QProcess::errorOccurred, this, &ScanManager::onErrorOccurred);
    // The arguments go to the program as they are; no shell sees them.
    process->start(programName(), arguments, QIODevice::ReadWrite);
}

void ScanManager::onReadyReadStandardOutput()
{
    if (scanning)
        return;
    auto *source = qobject_cast<QProcess *>(sender());
    if (!source)
        return;
    const QString text = QString::fromUtf8(source->readAllStandardOutput().constData());
    static const QRegularExpression entry("\\d:[^\\n]*");
    QRegularExpressionMatchIterator matches = entry.globalMatch(text);
    while (matches.hasNext())
        deviceList.append(matches.next().captured(0));
}

void ScanManager::onReadyReadStandardError()
{
    // The text stays buffered in the process and is shown once the run has ended.
}

void ScanManager::onFinished(int, QProcess::ExitStatus)
{
    auto *finished = qobject_cast<QProcess *>(sender());
    if (!finished)
        return;
    const QString errors = QString::fromLocal8Bit(finished->readAllStandardError());
    if (!errors.isEmpty()) {
        QErrorMessage dialog(qobject_cast<QWidget *>(parent()));
        // Shown as plain text: the helper may quote device names that look like markup.
        dialog.showMessage(Qt::convertFromPlainText(errors));
        dialog.exec();
    }
    // This runs inside the process's own finished signal, so the object goes later.
    finished->deleteLater();
    if (finished == process)
        process = nullptr;
}

void ScanManager::onErrorOccurred(QProcess::ProcessError error)
{
    auto *failed = qobject_cast<QProcess *>(sender());
    if (error != QProcess::FailedToStart || !failed)
        return;
    const QString reason = failed->errorString();
    failed->deleteLater();
    if (failed == process)
        process = nullptr;
    emit helperFailed(
        tr("The scanning helper %1 could not be started: %2").arg(programName(), reason));
}
