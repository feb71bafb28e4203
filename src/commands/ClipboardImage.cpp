/*
 * Turns clipboard data into an image for pasting, trying sources in order and returning the first
 * that gives one. Pixels this program put on the clipboard are taken directly; otherwise encoded
 * image formats are decoded by ImageLoader, then local files named by URLs. forPaste() runs this
 * on the system clipboard and shows the reason when it ends with a refusal.
 */
#include "ClipboardImage.h"

#include "CommandContext.h"
#include "ImageLoader.h"
#include "LocalPath.h"

#include <QClipboard>
#include <QStringList>

#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

QImage ClipboardImage::read(const QMimeData *data, QString *reason)
{
    if (!data)
        return QImage();
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Without a display server (offscreen, minimal) no other program reaches the clipboard.
    const QString platform = QGuiApplication::platformName();
    const bool ours = clipboard->ownsClipboard() || platform == QLatin1String("offscreen") ||
                      platform == QLatin1String("minimal");
    // The pointer comparison matters: other data, such as that of a drag, takes the decoding path
    // even while this program owns the clipboard.
    if (data->hasImage() && ours && data == clipboard->mimeData(QClipboard::Clipboard)) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            return image;
    }
    QString refused;
    // Asking for the image itself would have Qt decode the bytes here, without any limit.
    QStringList formats;
    for (const QString &format : data->formats())
        if (format.startsWith(QLatin1String("image/")))
            formats << format;
    // The lossless one first, where several are offered.
    std::stable_partition(formats.begin(), formats.end(), [](const QString &format) {
        return format == QLatin1String("image/png");
    });
    for (const QString &format : qAsConst(formats)) {
        const QByteArray bytes = data->data(format);
        if (bytes.isEmpty())
            continue;
        ImageLoader loader;
        // Dropping the six characters of "image/" leaves the format name, so "image/png" is passed
        // as "png".
        loader.loadData(bytes, format.mid(6).toLatin1());
        if (!loader.image().isNull())
            return loader.image();
        // A later refusal replaces this one, and a later success returns without touching the
        // caller's reason.
        refused = loader.reason();
    }
    if (data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            if (!url.isLocalFile())
                continue;
            ImageLoader loader;
            loader.load(LocalPath::fromUrl(url));
            if (!loader.image().isNull())
                return loader.image();
            refused = loader.reason();
        }
    }
    // Empty when nothing was refused, which lets forPaste() stay silent about a clipboard that
    // holds no image.
    if (reason)
        *reason = refused;
    return QImage();
}

QImage ClipboardImage::forPaste(const CommandContext &context)
{
    QString reason;
    const QImage image =
        read(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard), &reason);
    if (image.isNull() && !reason.isEmpty())
        context.showError(tr("The clipboard's image cannot be pasted.\n%1").arg(reason));
    return image;
}
