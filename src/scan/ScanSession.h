#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QProcess>

#include <memory>

class PaintWidget;
class ProgressPanel;
class QThread;
class QWidget;
class ScanManager;

// One scanner at a time, from the user's side: choosing the source, and each scan into the blank
// page made for it. The picture, the end of the page's busy indicator and any error go to that
// page, whichever document is active when the scan ends. The picture is read on a worker thread,
// so that a large scan does not stop the window.
class ScanSession : public QObject
{
    Q_OBJECT
public:
    // The source dialog and messages open over `dialogParent`; `progress` (if any) shows each run
    // while it goes, and its Cancel stops it.
    ScanSession(QWidget *dialogParent, ProgressPanel *progress, QObject *parent = nullptr);
    // Stops the reading of a picture and waits for it; a helper still going is stopped too.
    ~ScanSession() override;

    // Each tells the user and does nothing while a run of the helper is still going.
    void chooseSource();
    // Scans into `page` (a new blank document), which is busy until the scan ends.
    void scanInto(PaintWidget *page);
    // False when a run is going (after telling the user so).
    bool ready();
    // From the start of a run until its picture is placed.
    bool isBusy() const;

    // Milliseconds the helper may take for one run before it is stopped.
    void setTimeout(int milliseconds);

    static QString resultFileName();

signals:
    // A scan into `page` gave no picture: the blank page made for it is of no use.
    void pageLeftBlank(PaintWidget *page);

public slots:
    // Stops the current run, or the reading of its picture, and says nothing more about it.
    void cancel();

private:
    struct Reading;

    void onListFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onScanFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onHelperFailed(const QString &message);
    void readResult();
    void onResultRead();
    // Tells why the helper did not end by itself, unless the user stopped it; `scan` for a scan
    // run, else a listing.
    void reportStop(bool scan);
    // A scan that gave no picture: one message, the helper's own words under its details, and
    // the blank page goes.
    void failScan(const QString &message, const QString &reason = QString());
    // The run is over: the page is no longer busy, the progress goes.
    void endRun();
    void showError(const QString &message, const QString &details = QString());
    void showMessage(QMessageBox::Icon icon, const QString &title, const QString &text,
                     const QString &details = QString());
    // What the helper wrote, with `reason` before it, for a message's details.
    QString details(const QString &reason = QString()) const;

    QWidget *dialogParent;
    QPointer<ProgressPanel> progressPanel;
    ScanManager *manager;
    QPointer<PaintWidget> scanPage;
    std::shared_ptr<Reading> reading;
    QThread *readingThread = nullptr;
    // The helper's standard error of the scan whose picture is being read.
    QString helperErrors;
};
