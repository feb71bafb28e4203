#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QMdiArea;
class QVBoxLayout;

// What the empty document area shows: how to open an image, and the recent files to click. It
// sits in the middle of the area and is there only while no document is open.
class EmptyAreaHint : public QWidget
{
    Q_OBJECT
public:
    explicit EmptyAreaHint(QMdiArea *area);

    // Newest first.
    void setRecentFiles(const QStringList &paths);

signals:
    void openRequested(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shown exactly while the area has no document, centred in it.
    void follow();

    QMdiArea *mdiArea;
    QLabel *recentTitle;
    QVBoxLayout *recentList;
};
