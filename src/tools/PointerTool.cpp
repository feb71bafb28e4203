#include "PointerTool.h"

#include "OverlayBuffer.h"

#include <algorithm>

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
    bool transforming = false;
    // The edges (or the whole box) a transforming drag holds, and the box it started from.
    int edges = 0;
    QRect startBox;

    // The preview of the current drag, kept between moves.
    OverlayBuffer overlay;
};

namespace {

enum Edge
{
    LeftEdge = 1,
    RightEdge = 2,
    TopEdge = 4,
    BottomEdge = 8,
    WholeBox = 16
};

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
        if (d->transforming && !selectedBounds.isEmpty()) {
            d->edges = handleAt(point);
            if (d->edges) {
                d->startBox = selectedBounds;
                return;
            }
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
    } else if (d->edges) {
        emit selectionMoved(paintDevice, d->startBox, transformedBox(point), false);
    } else if (d->dragging) {
        reportShape(false);
    }
}

int PointerTool::handleAt(const QPoint &point) const
{
    // Handles are a few screen pixels wide at any zoom.
    const int reach = qMax(1, qRound(5 / scale));
    const QRect box = selectedBounds;
    if (!box.adjusted(-reach, -reach, reach, reach).contains(point))
        return 0;
    int edges = 0;
    const int right = box.right() + 1;
    const int bottom = box.bottom() + 1;
    if (qAbs(point.x() - box.left()) <= reach)
        edges |= LeftEdge;
    else if (qAbs(point.x() - right) <= reach)
        edges |= RightEdge;
    if (qAbs(point.y() - box.top()) <= reach)
        edges |= TopEdge;
    else if (qAbs(point.y() - bottom) <= reach)
        edges |= BottomEdge;
    if (!edges && box.contains(point))
        edges = WholeBox;
    return edges;
}

QRect PointerTool::transformedBox(const QPoint &point) const
{
    const QPoint delta = point - d->selectionStart;
    if (d->edges == WholeBox)
        return d->startBox.translated(delta);
    int left = d->startBox.left();
    int top = d->startBox.top();
    int right = d->startBox.right() + 1;
    int bottom = d->startBox.bottom() + 1;
    if (d->edges & LeftEdge)
        left += delta.x();
    if (d->edges & RightEdge)
        right += delta.x();
    if (d->edges & TopEdge)
        top += delta.y();
    if (d->edges & BottomEdge)
        bottom += delta.y();
    // Dragged past the opposite edge, the box turns over; it keeps at least one pixel.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return QRect(left, top, qMax(1, right - left), qMax(1, bottom - top));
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
    } else if (d->edges) {
        const QRect to = transformedBox(d->selectionEnd);
        d->edges = 0;
        emit selectionMoved(paintDevice, d->startBox, to, true);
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

void PointerTool::setTransformingSelection(bool on)
{
    d->transforming = on;
}

bool PointerTool::transformingSelection() const
{
    return d->transforming;
}

bool PointerTool::frameHasHandles() const
{
    return !d->pasting && d->transforming;
}

QRect PointerTool::floatingFrame() const
{
    if (!d->pasting) {
        if (!d->transforming)
            return QRect();
        return d->edges ? transformedBox(d->selectionEnd) : selectedBounds;
    }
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
