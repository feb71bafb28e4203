#pragma once

#include <QObject>
#include <QStringList>

class QMimeData;
class QWidget;

// Takes files dropped anywhere on a window, from a file manager for instance, and hands them on to
// be opened one document per file. A drop lands on the widget under the pointer, and a document's
// canvas takes drops of its own, so the opener watches the drag events of every widget of the
// window rather than the window's alone.
class FileDropOpener : public QObject
{
    Q_OBJECT
public:
    explicit FileDropOpener(QWidget *window);

    // The local files among the dragged URLs, in their order.
    static QStringList localFiles(const QMimeData *data);

signals:
    // Sent once the drop is over, so that an error message cannot hold up the program the
    // files came from.
    void filesDropped(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window;
};
