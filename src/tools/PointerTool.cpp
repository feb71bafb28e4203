#include "PointerTool.h"

#include "Document.h"
#include "OverlayBuffer.h"
#include "SelectionMask.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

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
    // A floating paste being transformed: the image as pasted, the size it is scaled to and the
    // angle it is turned by; pastedImage is what they make of it.
    bool transformingPaste = false;
    QImage pasteSource;
    QSize pasteSize;
    qreal pasteAngle = 0;
    // What the current drag of the paste does: 0 moves it; edges scale it; turning rotates it.
    int pasteEdges = 0;
    bool turning = false;
    bool keepRatio = false;
    QSize startSize;
    qreal startAngle = 0;
    // The environment of the document the paste floats over.
    ToolEnvironment *pasteEnv = nullptr;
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

void PointerTool::mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        d->selectionStart = d->selectionEnd = point;
        if (holdsWork(env)) {
            const QRect floating(d->pastedPos, d->pastedImage.size());
            if (d->transformingPaste) {
                const int edges = handleAt(env, floating, point);
                d->startBox = floating;
                d->startSize = d->pasteSize;
                d->startAngle = d->pasteAngle;
                if (edges && edges != WholeBox) {
                    d->pasteEdges = edges;
                    d->keepRatio = env.modifiers() & Qt::ShiftModifier;
                    return;
                }
                if (!edges) {
                    // Outside the frame a drag turns the image about its centre.
                    d->turning = true;
                    return;
                }
            }
            if (floating.contains(point))
                return; // a drag of the floating image begins
            placePaste(env);
            return;
        }
        const QRect selectedBounds = env.selectionBounds();
        if (d->transforming && !selectedBounds.isEmpty()) {
            d->edges = handleAt(env, selectedBounds, point);
            if (d->edges) {
                d->startBox = selectedBounds;
                return;
            }
        }
        d->dragging = true;
        d->combine = selectionCombine(env.modifiers());
        return;
    }

    if (button != Qt::RightButton)
        return;

    // The menu runs modally inside the press, so its actions act on this event's document.
    QMenu menu;
    const QRect selectedBounds = env.selectionBounds();
    if (selectedBounds.isEmpty()) {
        menu.setTitle(tr("copy"));
        QAction *copyAction = new QAction(tr("Copy"), &menu);
        connect(copyAction, &QAction::triggered, this, [&env] { copyImage(env); });
        menu.addAction(copyAction);
        // Asking for the formats is enough here; decoding a large clipboard image on every right
        // click would make the menu slow to open.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        if (canPaste(data)) {
            QAction *pasteAction = new QAction(tr("Paste"), &menu);
            connect(pasteAction, &QAction::triggered, this, [&env] { env.paste(); });
            menu.addAction(pasteAction);
        }
    } else {
        menu.setTitle(tr("crop"));
        QAction *cropAction = new QAction(tr("Crop"), &menu);
        connect(cropAction, &QAction::triggered, this,
                [&env, selectedBounds] { crop(env, selectedBounds); });
        menu.addAction(cropAction);
    }
    menu.exec(QCursor::pos());
}

void PointerTool::mouseMove(ToolEnvironment &env, const QPoint &point)
{
    d->selectionEnd = point;
    if (!env.image())
        return;

    if (holdsWork(env)) {
        if (d->pasteEdges || d->turning)
            transformPaste(point);
        showPaste(env);
    } else if (d->edges) {
        env.selectionMoved(d->startBox, transformedBox(d->startBox, d->edges, point), false);
        env.frameChanged();
    } else if (d->dragging) {
        reportShape(env, false);
    }
}

void PointerTool::transformPaste(const QPoint &point)
{
    if (d->turning) {
        const QPointF centre = QRectF(d->startBox).center();
        const QPointF from = QPointF(d->selectionStart) - centre;
        const QPointF to = QPointF(point) - centre;
        d->pasteAngle = d->startAngle + qRadiansToDegrees(std::atan2(to.y(), to.x()) -
                                                          std::atan2(from.y(), from.x()));
        renderPaste();
        d->pastedPos =
            (centre - QPointF(d->pastedImage.width(), d->pastedImage.height()) / 2).toPoint();
        return;
    }
    QRect box = transformedBox(d->startBox, d->pasteEdges, point);
    if (d->keepRatio) {
        // Shift keeps the ratio: the larger stretch of the two wins.
        const qreal factor = qMax(box.width() / qreal(d->startBox.width()),
                                  box.height() / qreal(d->startBox.height()));
        const QSize size(qMax(1, qRound(d->startBox.width() * factor)),
                         qMax(1, qRound(d->startBox.height() * factor)));
        const int left =
            d->pasteEdges & LeftEdge ? d->startBox.right() + 1 - size.width() : d->startBox.left();
        const int top =
            d->pasteEdges & TopEdge ? d->startBox.bottom() + 1 - size.height() : d->startBox.top();
        box = QRect(QPoint(left, top), size);
    }
    d->pasteSize =
        QSize(qMax(1, qRound(d->startSize.width() * box.width() / qreal(d->startBox.width()))),
              qMax(1, qRound(d->startSize.height() * box.height() / qreal(d->startBox.height()))));
    renderPaste();
    d->pastedPos = box.topLeft();
}

void PointerTool::renderPaste()
{
    QImage scaled =
        d->pasteSize == d->pasteSource.size()
            ? d->pasteSource
            : d->pasteSource.scaled(d->pasteSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (qFuzzyIsNull(std::fmod(d->pasteAngle, 360.0))) {
        d->pastedImage = scaled;
        return;
    }
    d->pastedImage = scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                         .transformed(QTransform().rotate(d->pasteAngle), Qt::SmoothTransformation);
}

void PointerTool::showPaste(ToolEnvironment &env)
{
    QImage *document = env.image();
    if (!document)
        return;
    QPainter painter;
    d->overlay.begin(document->size(), painter);
    const QRect target = pasteFrame();
    painter.drawImage(target.topLeft(), d->pastedImage);
    painter.end();
    d->overlay.setCovered(target);
    reportOverlaid(env, d->overlay, QPainter::CompositionMode_SourceOver);
    env.frameChanged();
}

void PointerTool::setTransformingPaste(ToolEnvironment &env, bool on)
{
    if (!holdsWork(env))
        return;
    d->transformingPaste = on;
    // Shown again, so that the canvas puts the handles on or takes them off.
    showPaste(env);
    d->overlay.release();
}

bool PointerTool::transformingPaste() const
{
    return d->transformingPaste;
}

int PointerTool::handleAt(const ToolEnvironment &env, const QRect &box, const QPoint &point) const
{
    // Handles are a few screen pixels wide at any zoom.
    const int reach = qMax(1, qRound(5 / env.scale()));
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

QRect PointerTool::transformedBox(const QRect &start, int edges, const QPoint &point) const
{
    const QPoint delta = point - d->selectionStart;
    if (edges == WholeBox)
        return start.translated(delta);
    int left = start.left();
    int top = start.top();
    int right = start.right() + 1;
    int bottom = start.bottom() + 1;
    if (edges & LeftEdge)
        left += delta.x();
    if (edges & RightEdge)
        right += delta.x();
    if (edges & TopEdge)
        top += delta.y();
    if (edges & BottomEdge)
        bottom += delta.y();
    // Dragged past the opposite edge, the box turns over; it keeps at least one pixel.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return QRect(left, top, qMax(1, right - left), qMax(1, bottom - top));
}

void PointerTool::reportShape(ToolEnvironment &env, bool finished)
{
    // A click without a drag selects nothing: it drops the selection, or leaves it as it is when
    // adding or taking away.
    QPainterPath path;
    if (d->selectionEnd != d->selectionStart)
        path = shapePath(d->shape, spannedRect(d->selectionStart, d->selectionEnd));
    env.selectionShaped(path, d->combine, finished);
}

void PointerTool::mouseRelease(ToolEnvironment &env, const QPoint &)
{
    if (holdsWork(env)) {
        if (!d->pasteEdges && !d->turning)
            d->pastedPos += d->selectionEnd - d->selectionStart;
        d->pasteEdges = 0;
        d->turning = false;
        d->selectionStart = d->selectionEnd;
    } else if (d->edges) {
        const QRect to = transformedBox(d->startBox, d->edges, d->selectionEnd);
        d->edges = 0;
        env.selectionMoved(d->startBox, to, true);
        env.frameChanged();
    } else if (d->dragging) {
        d->dragging = false;
        reportShape(env, true);
    }
    // The canvas keeps showing the last preview; the buffer need not stay until the next drag,
    // but where the preview lies does, for the report of the next one.
    d->overlay.release();
}

void PointerTool::placePaste(ToolEnvironment &env)
{
    d->pasting = false;
    d->pasteEnv = nullptr;
    if (!env.image())
        return;
    QPainter painter(env.image());
    painter.drawImage(d->pastedPos, d->pastedImage);
    painter.end();
    reportPainted(env, QRect(d->pastedPos, d->pastedImage.size()));
    env.frameChanged();
}

void PointerTool::commit(ToolEnvironment &env)
{
    if (holdsWork(env))
        placePaste(env);
}

void PointerTool::forget(const ToolEnvironment *env)
{
    if (d->pasteEnv != env)
        return;
    d->pasting = false;
    d->pasteEnv = nullptr;
    d->pastedImage = QImage();
    d->pasteSource = QImage();
}

void PointerTool::setTransformingSelection(bool on)
{
    d->transforming = on;
}

bool PointerTool::transformingSelection() const
{
    return d->transforming;
}

bool PointerTool::frameHasHandles(const ToolEnvironment &env) const
{
    return holdsWork(env) ? d->transformingPaste : d->transforming;
}

QRect PointerTool::floatingFrame(const ToolEnvironment &env) const
{
    if (!holdsWork(env)) {
        if (!d->transforming)
            return QRect();
        return d->edges ? transformedBox(d->startBox, d->edges, d->selectionEnd)
                        : env.selectionBounds();
    }
    return pasteFrame();
}

QRect PointerTool::pasteFrame() const
{
    // A move shows the image displaced by the drag; a scale or a turn has placed it already.
    const QPoint offset =
        d->pasteEdges || d->turning ? QPoint() : d->selectionEnd - d->selectionStart;
    return QRect(d->pastedPos + offset, d->pastedImage.size());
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

bool PointerTool::holdsWork(const ToolEnvironment &env) const
{
    return d->pasting && d->pasteEnv == &env;
}

void PointerTool::setPastedImage(ToolEnvironment &env, const QImage &image, const QPoint &at)
{
    // The clipboard may have offered an image it could not deliver; there is nothing to float.
    if (image.isNull())
        return;
    // A paste floating over another document is dropped without being placed, as a second paste
    // replaces a first.
    if (d->pasteEnv && d->pasteEnv != &env)
        forget(d->pasteEnv);
    d->pasting = true;
    d->pasteEnv = &env;
    d->pastedImage = image;
    d->pasteSource = image;
    d->pasteSize = image.size();
    d->pasteAngle = 0;
    d->transformingPaste = false;
    d->pastedPos = at;
    d->selectionStart = d->selectionEnd;
    QImage *document = env.image();
    if (at.isNull() || !document) {
        // Not document-sized: the canvas shows it by redrawing everything.
        env.overlaidEverywhere(d->pastedImage, QPainter::CompositionMode_SourceOver);
        env.frameChanged();
        return;
    }
    QPainter painter;
    d->overlay.begin(document->size(), painter);
    painter.drawImage(at, d->pastedImage);
    painter.end();
    d->overlay.setCovered(QRect(at, image.size()));
    reportOverlaid(env, d->overlay, QPainter::CompositionMode_SourceOver);
    d->overlay.release();
    env.frameChanged();
}

void PointerTool::keyPress(ToolEnvironment &env, QKeyEvent *event)
{
    if (!holdsWork(env))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        placePaste(env);
    } else if (event->key() == Qt::Key_Escape) {
        d->pasting = false;
        d->pasteEnv = nullptr;
        d->pastedImage = QImage();
        // Takes the floating image off the screen; the document never had it.
        reportPainted(env, QRect());
        env.frameChanged();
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

void PointerTool::crop(ToolEnvironment &env, const QRect &rect)
{
    Document *document = env.document();
    if (!document || document->isBusy())
        return;
    const QImage image = cropped(document->image(), rect);
    if (!image.isNull())
        document->setImage(image, SelectionMask());
}

void PointerTool::copyImage(ToolEnvironment &env)
{
    if (const QImage *image = env.image())
        QGuiApplication::clipboard()->setImage(*image, QClipboard::Clipboard);
}
