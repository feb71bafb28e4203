#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <memory>

class QTemporaryDir;

// Runs the scanning helper "ScanImage.exe": once to list the scan sources, once per scan. Only one
// run goes at a time; a run asked for while another is going is refused.
//
// The helper is not trusted to behave: each run works in a folder of its own that only the user
// can enter (so that nothing in the editor's folder is read or deleted, and no other user can plant
// a file where the picture is expected), a run that takes longer than timeout() is stopped, and of
// its output only the first keptErrorBytes of standard error and the first maximumSources sources
// are kept.
class ScanManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int defaultTimeout = 120 * 1000;
    static constexpr int keptErrorBytes = 64 * 1024;
    static constexpr int maximumSources = 256;

    // Why the current (or last) run ended before the helper did.
    enum class Stop
    {
        None,
        TimedOut,
        Cancelled
    };

    explicit ScanManager(QObject *parent = nullptr);
    ~ScanManager() override;

    void listDevices();
    void scan();
    QStringList devices() const { return deviceList; }
    void setDevice(int number) { device = number; }
    // True from the start of a run until its end has been handled.
    bool isRunning() const { return process != nullptr; }

    // Milliseconds a run may take, for the runs started from now on.
    void setTimeout(int milliseconds) { runTimeout = milliseconds; }
    int timeout() const { return runTimeout; }
    // Stops the helper of the current run; its finished signal follows with a crash exit.
    void cancel();
    // Read in the handlers of the finished signals to tell a stop from a crash.
    Stop stopReason() const { return stop; }
    // What the helper wrote on its standard error during the run that just ended, for the
    // handlers of the finished signals to show with their message; empty when it wrote nothing.
    QString errorText() const { return runErrors; }

    // The current run's working folder, where a scan leaves its picture. The manager lets go of it
    // once the run's end has been handled; the folder is removed when its last holder lets go.
    std::shared_ptr<QTemporaryDir> workFolder() const { return folder; }

    static QString programName();
    // The picture's name in the working folder.
    static QString resultFileName();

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
    void keepErrors(const QByteArray &bytes);
    void stopRun(Stop reason);
    void release(QProcess *ended);

    QProcess *process = nullptr;
    int scanning = 0;
    QStringList deviceList;
    int device = 1;
    int runTimeout = defaultTimeout;
    QTimer deadline;
    Stop stop = Stop::None;
    QByteArray errors;
    bool errorsCut = false;
    QString runErrors;
    std::shared_ptr<QTemporaryDir> folder;
};
