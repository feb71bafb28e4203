#pragma once

#include <QObject>
#include <QStringList>

class JobRunner;
class QMimeData;
class QWidget;

// Takes files dropped anywhere on a window, from a file manager for instance, and hands them on to
// be opened one document per file. A drop lands on the widget under the pointer, and a document's
// canvas takes drops of its own, so the opener watches the drag events of every widget of the
// window rather than the window's alone.
//
// A file manager may drop a million names: whether a drag brings files is decided once per drag
// from its first local file, and the dropped list is sorted out by a worker of the job runner,
// with the progress in the status bar. At most maximumFiles of a drop are handed on; a message
// says how many were dropped and how many open.
class FileDropOpener : public QObject
{
    Q_OBJECT
public:
    static constexpr int maximumFiles = 1000;

    // Messages open over `window`; `jobs` may be null, and the list is then read at once.
    FileDropOpener(QWidget *window, JobRunner *jobs);

signals:
    // Sent once the drop is over, so that an error message cannot hold up the program the
    // files came from; the local files among the dropped URLs, in their order.
    void filesDropped(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the drag brings a local file; the answer is kept for the rest of the drag's moves.
    bool bringsFiles(const QMimeData *data);
    // Reads the dropped list off this thread and hands on what opens.
    void take(const QMimeData *data);

    QWidget *window;
    JobRunner *jobs;
    const QMimeData *judged = nullptr;
    bool judgedBringsFiles = false;
};
