#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// Progress of long work in the status bar, with a way out.
class ProgressPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget *parent = nullptr);
    void begin(const QString &text);
    void setFraction(double fraction);
    void end();
    bool isActive() const { return active; }

signals:
    void cancelRequested();

private:
    QLabel *label;
    QProgressBar *bar;
    bool active = false;
};
