#include "PointerTool.h"

#include "OverlayBuffer.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegion>
#include <QUrl>

struct PointerToolPrivate
{
    QPoint selectionStart;
    QPoint selectionEnd;
    bool pasting = false;
    QImage pastedImage;
    QPoint pastedPos;
    PointerTool::Shape shape = PointerTool::Rectangle;
    int combine = Tool::ReplaceSelection;
    bool dragging = false;
    bool antialiased = false;

    // The preview of the current drag, kept between moves.
    OverlayBuffer overlay;
};

namespace {

// The rectangle from the smaller to the larger corner coordinates, both included.
QRect spannedRect(const QPoint &a, const QPoint &b)
{
    return QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())),
                 QPoint(qMax(a.x(), b.x()), qMax(a.y(), b.y())));
}

} // namespace

PointerTool::PointerTool(QObject *parent) : Tool(parent), d(new PointerToolPrivate) {}

PointerTool::~PointerTool()
{
    delete d;
}

void PointerTool::mousePress(const QPoint &point, Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        d->selectionStart = d->selectionEnd = point;
        if (d->pasting) {
            const QRect floating(d->pastedPos, d->pastedImage.size());
            if (floating.contains(point))
                return; // a drag of the floating image begins
            placePaste();
            return;
        }
        d->dragging = true;
        d->combine = selectionCombine();
        return;
    }

    if (button != Qt::RightButton)
        return;

    QMenu menu;
    if (selectedBounds.isEmpty()) {
        menu.setTitle(tr("copy"));
        QAction *copyAction = new QAction(tr("Copy"), &menu);
        connect(copyAction, &QAction::triggered, this, &PointerTool::onCopy);
        menu.addAction(copyAction);
        // Asking for the formats is enough here; decoding a large clipboard image on every right
        // click would make the menu slow to open.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        if (canPaste(data)) {
            QAction *pasteAction = new QAction(tr("Paste"), &menu);
            connect(pasteAction, &QAction::triggered, this, &PointerTool::onPaste);
            menu.addAction(pasteAction);
        }
    } else {
        menu.setTitle(tr("crop"));
        QAction *cropAction = new QAction(tr("Crop"), &menu);
        connect(cropAction, &QAction::triggered, this, &PointerTool::onCrop);
        menu.addAction(cropAction);
    }
    menu.exec(QCursor::pos());
}

void PointerTool::mouseMove(const QPoint &point)
{
    d->selectionEnd = point;
    QImage *document = image();
    if (!document)
        return;

    if (d->pasting) {
        QPainter painter;
        d->overlay.begin(document->size(), painter);
        const QRect target(d->pastedPos + d->selectionEnd - d->selectionStart,
                           d->pastedImage.size());
        painter.drawImage(target.topLeft(), d->pastedImage);
        painter.end();
        d->overlay.setCovered(target);
        reportOverlaid(d->overlay, QPainter::CompositionMode_SourceOver);
    } else if (d->dragging) {
        reportShape(false);
    }
}

void PointerTool::reportShape(bool finished)
{
    // A click without a drag selects nothing: it drops the selection, or leaves it as it is when
    // adding or taking away.
    QPainterPath path;
    if (d->selectionEnd != d->selectionStart)
        path = shapePath(d->shape, spannedRect(d->selectionStart, d->selectionEnd));
    emit selectionShaped(paintDevice, path, d->combine, finished);
}

void PointerTool::mouseRelease(const QPoint &)
{
    if (d->pasting) {
        d->pastedPos += d->selectionEnd - d->selectionStart;
        d->selectionStart = d->selectionEnd;
    } else if (d->dragging) {
        d->dragging = false;
        reportShape(true);
    }
    // The canvas keeps showing the last preview; the buffer need not stay until the next drag,
    // but where the preview lies does, for the report of the next one.
    d->overlay.release();
}

void PointerTool::placePaste()
{
    d->pasting = false;
    if (!paintDevice)
        return;
    QPainter painter(paintDevice);
    painter.drawImage(d->pastedPos, d->pastedImage);
    painter.end();
    reportPainted(QRect(d->pastedPos, d->pastedImage.size()));
}

void PointerTool::commit()
{
    if (d->pasting)
        placePaste();
}

QRect PointerTool::floatingFrame() const
{
    if (!d->pasting)
        return QRect();
    return QRect(d->pastedPos + d->selectionEnd - d->selectionStart, d->pastedImage.size());
}

void PointerTool::setShape(Shape shape)
{
    d->shape = shape;
}

PointerTool::Shape PointerTool::shape() const
{
    return d->shape;
}

void PointerTool::setAntialiased(bool antialiased)
{
    d->antialiased = antialiased;
}

bool PointerTool::antialiased() const
{
    return d->antialiased;
}

QPainterPath PointerTool::shapePath(Shape shape, const QRect &rect)
{
    QPainterPath path;
    const QRectF area(rect);
    switch (shape) {
    case Rectangle:
        path.addRect(area);
        break;
    case Ellipse:
        path.addEllipse(area);
        break;
    case RoundedRectangle: {
        // Corners in proportion to the shape, as a hand-drawn rounded box has them.
        const qreal radius = qMin(area.width(), area.height()) / 5.0;
        path.addRoundedRect(area, radius, radius);
        break;
    }
    }
    return path;
}

bool PointerTool::holdsWork() const
{
    return d->pasting;
}

void PointerTool::setPastedImage(const QImage &image, const QPoint &at)
{
    // The clipboard may have offered an image it could not deliver; there is nothing to float.
    if (image.isNull())
        return;
    d->pasting = true;
    d->pastedImage = image;
    d->pastedPos = at;
    d->selectionStart = d->selectionEnd;
    QImage *document = this->image();
    if (at.isNull() || !document) {
        // Not document-sized: the canvas shows it by redrawing everything.
        reportOverlaidEverywhere(d->pastedImage, QPainter::CompositionMode_SourceOver);
        return;
    }
    QPainter painter;
    d->overlay.begin(document->size(), painter);
    painter.drawImage(at, d->pastedImage);
    painter.end();
    d->overlay.setCovered(QRect(at, image.size()));
    reportOverlaid(d->overlay, QPainter::CompositionMode_SourceOver);
    d->overlay.release();
}

void PointerTool::keyPress(QKeyEvent *event)
{
    if (!d->pasting)
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        placePaste();
    } else if (event->key() == Qt::Key_Escape) {
        d->pasting = false;
        d->pastedImage = QImage();
        // Takes the floating image off the screen; the document never had it.
        reportPainted(QRect());
    }
}

QImage PointerTool::cropped(const QImage &image, const QRect &selection)
{
    // QRect::operator& orders each rectangle's edges before intersecting.
    const QRect area = image.rect() & selection;
    if (area.isEmpty())
        return QImage();
    return image.copy(area);
}

namespace {
// The local files the clipboard data names, as a file manager's copy leaves them.
QStringList copiedFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}
} // namespace

bool PointerTool::canPaste(const QMimeData *data)
{
    if (data && data->hasImage())
        return true;
    for (const QString &file : copiedFiles(data)) {
        // A pipe or a device named there would block the menu forever.
        if (QFileInfo(file).isFile() && QImageReader(file).canRead())
            return true;
    }
    return false;
}

void PointerTool::onCrop()
{
    emit crop(selectedBounds);
}

void PointerTool::onCopy()
{
    emit copy();
}

void PointerTool::onPaste()
{
    emit paste();
}
