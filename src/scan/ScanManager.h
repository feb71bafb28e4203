#pragma once

#include <QObject>
#include <QProcess>
#include <QStringList>

// Runs the scanning helper "ScanImage.exe": once to list the scan sources, once per scan. Only one
// run goes at a time; a run asked for while another is going is refused.
class ScanManager : public QObject
{
    Q_OBJECT
public:
    explicit ScanManager(QObject *parent = nullptr);
    ~ScanManager() override;

    void listDevices();
    void scan();
    QStringList devices() const { return deviceList; }
    void setDevice(int number) { device = number; }
    // True from the start of a run until its end has been handled.
    bool isRunning() const { return process != nullptr; }

    static QString programName();

signals:
    void listFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void scanFinished(int exitCode, QProcess::ExitStatus exitStatus);
    // The helper could not be started; no finished signal follows.
    void helperFailed(const QString &message);

private slots:
    void onReadyReadStandardOutput();
    void onReadyReadStandardError();
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onErrorOccurred(QProcess::ProcessError error);

private:
    void start(const QStringList &arguments);

    QProcess *process = nullptr;
    int scanning = 0;
    QStringList deviceList;
    int device = 1;
};
