#include "ScanManager.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

ScanManager::ScanManager(QObject *parent) : QObject(parent)
{
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [this] { stopRun(Stop::TimedOut); });
}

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

QString ScanManager::resultFileName()
{
    return QStringLiteral("FROM_SCANNER.bmp");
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
    stop = Stop::None;
    errors.clear();
    runErrors.clear();
    errorsCut = false;
    // mkdtemp underneath: a new folder of mode 0700, even in a shared /tmp.
    folder =
        std::make_shared<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/canvaro-scan-XXXXXX"));
    if (!folder->isValid()) {
        const QString reason = folder->errorString();
        folder.reset();
        emit helperFailed(
            tr("The scanning helper %1 could not be started: %2").arg(programName(), reason));
        return;
    }
    QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    process = new QProcess(this);
    process->setWorkingDirectory(folder->path());
    connect(process, &QProcess::readyReadStandardOutput, this,
            &ScanManager::onReadyReadStandardOutput);
    connect(process, &QProcess::readyReadStandardError, this,
            &ScanManager::onReadyReadStandardError);
    // onFinished collects the errors, hands the end on and releases the process.
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &ScanManager::onFinished);
    connect(process, &QProcess::errorOccurred, this, &ScanManager::onErrorOccurred);
    deadline.start(runTimeout);
    // The arguments go to the program as they are; no shell sees them.
    process->start(programName(), arguments, QIODevice::ReadWrite);
}

void ScanManager::cancel()
{
    stopRun(Stop::Cancelled);
}

void ScanManager::stopRun(Stop reason)
{
    // A helper that has ended is past stopping; its end is being handled as it came.
    if (!process || process->state() == QProcess::NotRunning)
        return;
    stop = reason;
    deadline.stop();
    process->kill();
}

void ScanManager::onReadyReadStandardOutput()
{
    auto *source = qobject_cast<QProcess *>(sender());
    if (!source)
        return;
    // Read even when unused, so that the output does not pile up in memory.
    const QByteArray output = source->readAllStandardOutput();
    if (scanning || deviceList.size() >= maximumSources)
        return;
    const QString text = QString::fromUtf8(output.constData());
    static const QRegularExpression entry("\\d:[^\\n]*");
    QRegularExpressionMatchIterator matches = entry.globalMatch(text);
    while (matches.hasNext() && deviceList.size() < maximumSources)
        deviceList.append(matches.next().captured(0));
}

void ScanManager::onReadyReadStandardError()
{
    // Collected as it comes, so that a helper that writes without end fills no memory; it is
    // shown once the run has ended.
    if (auto *source = qobject_cast<QProcess *>(sender()))
        keepErrors(source->readAllStandardError());
}

void ScanManager::keepErrors(const QByteArray &bytes)
{
    const int room = keptErrorBytes - errors.size();
    if (bytes.size() > room)
        errorsCut = true;
    errors.append(bytes.constData(), qMin(room, bytes.size()));
}

void ScanManager::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    auto *finished = qobject_cast<QProcess *>(sender());
    if (!finished)
        return;
    deadline.stop();
    keepErrors(finished->readAllStandardError());
    QString text = QString::fromLocal8Bit(errors).trimmed();
    if (errorsCut)
        text +=
            QStringLiteral("\n…\n") +
            tr("The helper wrote more; only its first %1 kB are shown.").arg(keptErrorBytes / 1024);
    errors.clear();
    // Shown, if at all, by the handler, in the one message that tells how the run ended.
    runErrors = text;
    if (scanning)
        emit scanFinished(exitCode, exitStatus);
    else
        emit listFinished(exitCode, exitStatus);
    release(finished);
}

void ScanManager::onErrorOccurred(QProcess::ProcessError error)
{
    auto *failed = qobject_cast<QProcess *>(sender());
    if (error != QProcess::FailedToStart || !failed)
        return;
    const QString reason = failed->errorString();
    release(failed);
    emit helperFailed(
        tr("The scanning helper %1 could not be started: %2").arg(programName(), reason));
}

void ScanManager::release(QProcess *ended)
{
    // This runs inside the process's own signals, so the object goes later.
    ended->deleteLater();
    if (ended != process)
        return;
    process = nullptr;
    deadline.stop();
    folder.reset();
}
