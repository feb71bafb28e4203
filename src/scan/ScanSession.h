#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>

class PaintWidget;
class ScanManager;
class QWidget;

// One scanner at a time, from the user's side: choosing the source, and each scan into the blank
// page made for it. The picture, the end of the page's busy indicator and any error go to that
// page, whichever document is active when the scan ends.
class ScanSession : public QObject
{
    Q_OBJECT
public:
    // The source dialog and messages open over `dialogParent`.
    explicit ScanSession(QWidget *dialogParent, QObject *parent = nullptr);
    ~ScanSession() override;

    // Each tells the user and does nothing while a run of the helper is still going.
    void chooseSource();
    // Scans into `page` (a new blank document), which is busy until the scan ends.
    void scanInto(PaintWidget *page);
    // False when a run is going (after telling the user so).
    bool ready();

    static QString resultFileName();

signals:
    void failed(const QString &message);

private:
    void onListFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onScanFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onHelperFailed(const QString &message);
    void endPage();

    QWidget *dialogParent;
    ScanManager *manager;
    QPointer<PaintWidget> scanPage;
};
