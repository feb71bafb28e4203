#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The status bar's view of one long operation: what runs, how far it got and a Cancel button.
// It knows nothing of the work itself; the owner feeds it plain numbers.
//
//     panel->begin(tr("Blurring…"));     // hidden for now
//     panel->setFraction(0.4);           // whenever the work reports (negative: unknown)
//     panel->end();                      // done, failed or cancelled: hidden at once
//
// The panel appears only when the work is still running delay() milliseconds after begin() (a
// timer, nothing blocks), so that short work does not flash a bar. While active (between begin()
// and end()) the Cancel button and Esc pressed anywhere in the panel's top-level window emit
// cancelRequested(); Esc in other windows (dialogs, menus) and Esc while no work runs go where
// they always went. Child widgets are named "progressLabel", "progressBar", "cancelButton".
class ProgressPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int defaultDelay = 300;

    explicit ProgressPanel(QWidget *parent = nullptr);
    ~ProgressPanel() override;

    // Milliseconds between begin() and the panel appearing (default 300); for the next begin().
    void setDelay(int milliseconds);
    int delay() const { return showDelay; }

    // Work described by `text` starts; the bar is busy until the first setFraction(). Called
    // again while active it only changes the text (and resets the bar).
    void begin(const QString &text);
    // Between 0 and 1; a negative fraction shows a busy bar (the amount is unknown).
    void setFraction(double fraction);
    // The work ended: hidden at once, the timer stopped, Esc free again. Harmless when inactive.
    void end();

    bool isActive() const { return active; }
    QString text() const;

signals:
    // The user asked to stop the work; only ever emitted while active. The panel stays until
    // end(), which the owner calls once the work has actually stopped.
    void cancelRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void requestCancel();

    QLabel *label;
    QProgressBar *bar;
    QPushButton *cancelButton;
    QTimer showTimer;
    int showDelay = defaultDelay;
    bool active = false;
};
