#include "ClipboardImage.h"

#include "CommandContext.h"
#include "ImageLoader.h"
#include "LocalPath.h"
#include "PaintWidget.h"
#include "PlainMessage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {
// Whether `data` is this program's own, whose image is already decoded.
bool ownImage(const QMimeData *data)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Without a display server (offscreen, minimal) no other program reaches the clipboard.
    const QString platform = QGuiApplication::platformName();
    const bool ours = clipboard->ownsClipboard() || platform == QLatin1String("offscreen") ||
                      platform == QLatin1String("minimal");
    return data->hasImage() && ours && data == clipboard->mimeData(QClipboard::Clipboard);
}

// The image formats offered, the lossless one first. Asking for the image itself would have Qt
// decode the bytes here, without any limit.
QStringList encodedFormats(const QMimeData *data)
{
    QStringList formats;
    for (const QString &format : data->formats())
        if (format.startsWith(QLatin1String("image/")))
            formats << format;
    std::stable_partition(formats.begin(), formats.end(), [](const QString &format) {
        return format == QLatin1String("image/png");
    });
    return formats;
}

QList<QUrl> urls(const QMimeData *data)
{
    return data->hasUrls() ? data->urls() : QList<QUrl>();
}

// Loads the first local file of `urls` that opens; the loader keeps the last one's reason. A file
// manager may have copied thousands, so this is the worker's part.
void loadFirst(ImageLoader &loader, const QList<QUrl> &urls, OperationProgress *progress)
{
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        loader.load(LocalPath::fromUrl(url), progress);
        if (!loader.image().isNull() || loader.status() == ImageLoader::Cancelled)
            return;
    }
}

// One paste from another program's data, tried one candidate at a time.
struct Paste
{
    QPointer<QMimeData> data;
    QStringList formats;
    int nextFormat = 0;
    QList<QUrl> files;
    QString refused;
    JobRunner *jobs = nullptr;
    QPointer<QWidget> parent;
    // The document pasted into, busy until the paste ends; none for a paste as a new image, whose
    // job has an owner of its own.
    QPointer<PaintWidget> canvas;
    bool intoDocument = false;
    QObject *owner = nullptr;
    ClipboardImage::Use use;
};

void end(const std::shared_ptr<Paste> &paste, const QImage &image)
{
    if (paste->canvas)
        paste->canvas->setBusy(false);
    if (paste->owner)
        paste->owner->deleteLater();
    // A document that went meanwhile takes nothing; the context's other pointers went with it.
    if (paste->intoDocument && !paste->canvas)
        return;
    if (!image.isNull()) {
        paste->use(image);
    } else if (!paste->refused.isEmpty()) {
        const QString message =
            ClipboardImage::tr("The clipboard's image cannot be pasted.\n%1").arg(paste->refused);
        PlainMessage::show(paste->parent, QMessageBox::Critical,
                           QCoreApplication::translate("MainWindow", "Error"), message);
    }
}

void next(const std::shared_ptr<Paste> &paste)
{
    if (paste->intoDocument && !paste->canvas)
        return end(paste, QImage());
    // The bytes are taken here, where the clipboard lives; only the decoding goes to the worker.
    QByteArray bytes;
    QByteArray format;
    while (bytes.isEmpty() && paste->data && paste->nextFormat < paste->formats.size()) {
        const QString offered = paste->formats.at(paste->nextFormat++);
        bytes = paste->data->data(offered);
        format = offered.mid(6).toLatin1();
    }
    const QList<QUrl> files = bytes.isEmpty() ? paste->files : QList<QUrl>();
    if (bytes.isEmpty() && files.isEmpty())
        return end(paste, QImage());
    if (bytes.isEmpty())
        paste->files.clear();
    auto loader = std::make_shared<ImageLoader>();
    const JobRunner::Work work = [loader, bytes, format, files](OperationProgress &progress) {
        if (!bytes.isEmpty())
            loader->loadData(bytes, format, &progress);
        else
            loadFirst(*loader, files, &progress);
    };
    const JobRunner::Done done = [paste, loader](const JobRunner::Outcome &outcome) {
        if (outcome.cancelled || loader->status() == ImageLoader::Cancelled) {
            paste->refused.clear();
            return end(paste, QImage());
        }
        if (!loader->image().isNull())
            return end(paste, loader->image());
        paste->refused = outcome.error.isEmpty() ? loader->reason() : outcome.error;
        next(paste);
    };
    QObject *owner = paste->intoDocument ? static_cast<QObject *>(paste->canvas) : paste->owner;
    if (!paste->jobs)
        return JobRunner::runHere(work, done);
    if (!paste->jobs->start(owner, ClipboardImage::tr("Paste"), work, done))
        end(paste, QImage());
}
} // namespace

QImage ClipboardImage::read(const QMimeData *data, QString *reason)
{
    if (!data)
        return QImage();
    if (ownImage(data)) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            return image;
    }
    QString refused;
    for (const QString &format : encodedFormats(data)) {
        const QByteArray bytes = data->data(format);
        if (bytes.isEmpty())
            continue;
        ImageLoader loader;
        loader.loadData(bytes, format.mid(6).toLatin1());
        if (!loader.image().isNull())
            return loader.image();
        refused = loader.reason();
    }
    const QList<QUrl> files = urls(data);
    if (!files.isEmpty()) {
        ImageLoader loader;
        loadFirst(loader, files, nullptr);
        if (!loader.image().isNull())
            return loader.image();
        refused = loader.reason();
    }
    if (reason)
        *reason = refused;
    return QImage();
}

void ClipboardImage::forPaste(const CommandContext &context, Use use)
{
    paste(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard), context, std::move(use));
}

void ClipboardImage::paste(const QMimeData *data, const CommandContext &context, Use use)
{
    if (!data || (context.canvas && context.canvas->isBusy()))
        return;
    if (ownImage(data)) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull()) {
            use(image);
            return;
        }
    }
    auto paste = std::make_shared<Paste>();
    // Guarded only: the data is read on this thread, never changed.
    paste->data = const_cast<QMimeData *>(data);
    paste->formats = encodedFormats(data);
    paste->files = urls(data);
    if (paste->formats.isEmpty() && paste->files.isEmpty())
        return;
    paste->jobs = context.jobs;
    paste->parent = context.dialogParent;
    paste->canvas = context.canvas;
    paste->intoDocument = context.canvas != nullptr;
    if (!paste->intoDocument && paste->jobs)
        paste->owner = new QObject(paste->jobs);
    paste->use = std::move(use);
    if (paste->canvas && paste->jobs)
        paste->canvas->setBusy(true, false);
    next(paste);
}
