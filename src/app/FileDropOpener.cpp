#include "FileDropOpener.h"

#include "JobRunner.h"
#include "LocalPath.h"
#include "PlainMessage.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {
const QString uriList = QStringLiteral("text/uri-list");

// A plain QMimeData made in this program keeps its URLs parsed, and hands them out at little cost;
// the platform's data of another program's drag has only the text, which it would parse here.
bool keepsParsedUrls(const QMimeData *data)
{
    return data->metaObject() == &QMimeData::staticMetaObject;
}

bool namesLocalFile(const QByteArray &line)
{
    return line.size() > 5 && qstrnicmp(line.constData(), "file:", 5) == 0;
}

// Calls `each` with every URL line of a text/uri-list, trimmed, comments left out, and the
// offset where it ends, until it returns false.
template <typename Each> void forEachLine(const QByteArray &list, const Each &each)
{
    int start = 0;
    while (start < list.size()) {
        int end = list.indexOf('\n', start);
        if (end < 0)
            end = list.size();
        const QByteArray line = list.mid(start, end - start).trimmed();
        start = end + 1;
        if (!line.isEmpty() && !line.startsWith('#') && !each(line, end))
            return;
    }
}

// What a drop brings, taken from its data on the GUI thread without sorting anything out.
struct Dropped
{
    QList<QUrl> urls;
    QByteArray text;
};

struct Found
{
    QStringList paths;
    qint64 count = 0;
};

// The local files of the drop: the first maximumFiles of them, and how many there are. Beyond
// those only the scheme of each is looked at.
void sortOut(const Dropped &dropped, Found &found, OperationProgress &progress)
{
    const qint64 total = dropped.urls.isEmpty() ? dropped.text.size() : dropped.urls.size();
    qint64 seen = 0;
    const auto step = [&](qint64 position) {
        if (++seen % 4096 == 0) {
            progress.report(position, total);
            progress.checkCancelled();
        }
    };
    const auto full = [&found] { return found.paths.size() >= FileDropOpener::maximumFiles; };
    for (int i = 0; i < dropped.urls.size(); ++i) {
        const QUrl &url = dropped.urls.at(i);
        if (url.isLocalFile()) {
            ++found.count;
            if (!full())
                found.paths << LocalPath::fromUrl(url);
        }
        step(i);
    }
    forEachLine(dropped.text, [&](const QByteArray &line, qint64 end) {
        if (full()) {
            found.count += namesLocalFile(line);
        } else if (namesLocalFile(line)) {
            const QUrl url = QUrl::fromEncoded(line);
            if (url.isLocalFile()) {
                ++found.count;
                found.paths << LocalPath::fromUrl(url);
            }
        }
        step(end);
        return true;
    });
}
} // namespace

FileDropOpener::FileDropOpener(QWidget *window, JobRunner *jobs)
    : QObject(window), window(window), jobs(jobs)
{
    // Somewhere to drop even where no child widget takes drops, such as the empty document area.
    window->setAcceptDrops(true);
    QApplication::instance()->installEventFilter(this);
}

bool FileDropOpener::bringsFiles(const QMimeData *data)
{
    if (data == judged)
        return judgedBringsFiles;
    judged = data;
    judgedBringsFiles = false;
    if (!data || !data->hasUrls())
        return false;
    if (keepsParsedUrls(data)) {
        const QList<QUrl> urls = data->urls();
        judgedBringsFiles = std::any_of(urls.cbegin(), urls.cend(),
                                        [](const QUrl &url) { return url.isLocalFile(); });
    } else {
        forEachLine(data->data(uriList), [this](const QByteArray &line, qint64) {
            judgedBringsFiles = namesLocalFile(line);
            return !judgedBringsFiles;
        });
    }
    return judgedBringsFiles;
}

bool FileDropOpener::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != window)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    // Each widget the drag enters asks anew; its moves ask again for the same data.
    if (type == QEvent::DragEnter)
        judged = nullptr;
    // The files are only read, so a drop never asks the file manager to move them.
    if (!(drop->possibleActions() & Qt::CopyAction) || !bringsFiles(drop->mimeData()))
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        take(drop->mimeData());
        judged = nullptr;
    }
    return true;
}

void FileDropOpener::take(const QMimeData *data)
{
    // The data lives only as long as the drop; what the worker needs is copied out of it now.
    Dropped dropped;
    if (keepsParsedUrls(data))
        dropped.urls = data->urls();
    else
        dropped.text = data->data(uriList);
    auto found = std::make_shared<Found>();
    const JobRunner::Work work = [dropped, found](OperationProgress &progress) {
        sortOut(dropped, *found, progress);
    };
    auto *owner = new QObject(this);
    const JobRunner::Done done = [this, owner, found](const JobRunner::Outcome &outcome) {
        owner->deleteLater();
        if (!outcome.succeeded() || found->paths.isEmpty())
            return;
        if (found->count > found->paths.size())
            PlainMessage::show(window, QMessageBox::Information, tr("Too Many Files"),
                               tr("%1 files were dropped; only the first %2 of them are opened.")
                                   .arg(found->count)
                                   .arg(found->paths.size()));
        emit filesDropped(found->paths);
    };
    // Even a short list is handed on after the drop has ended, as a worker's would be.
    if (!jobs || !jobs->start(owner, tr("Dropped files"), work, done))
        QMetaObject::invokeMethod(
            this, [work, done] { JobRunner::runHere(work, done); }, Qt::QueuedConnection);
}
