#include "FileDropOpener.h"

#include "LocalPath.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

FileDropOpener::FileDropOpener(QWidget *window) : QObject(window), window(window)
{
    // Somewhere to drop even where no child widget takes drops, such as the empty document area.
    window->setAcceptDrops(true);
    QApplication::instance()->installEventFilter(this);
}

QStringList FileDropOpener::localFiles(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths << LocalPath::fromUrl(url);
    }
    return paths;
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
    const QStringList paths = localFiles(drop->mimeData());
    // The files are only read, so a drop never asks the file manager to move them.
    if (paths.isEmpty() || !(drop->possibleActions() & Qt::CopyAction))
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        QTimer::singleShot(0, this, [this, paths] { emit filesDropped(paths); });
    return true;
}
