#include "PaintWidget.h"

#include "ImageLoader.h"
#include "PaintWidgetPrivate.h"
#include "QProgressIndicator.h"
#include "Tool.h"

#include <QGraphicsProxyWidget>
#include <QPaintEvent>
#include <QWheelEvent>

namespace {
constexpr float wheelFactor = 1.1f;
constexpr float maximumScale = 8.0f;
constexpr float minimumScale = 0.1f;
} // namespace

PaintWidget::PaintWidget(const QSize &size, QWidget *parent)
    : QGraphicsView(parent), d(new PaintWidgetPrivate(this))
{
    QImage blank(size, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    d->setInitialImage(blank);
    init();
}

PaintWidget::PaintWidget(const QString &filePath, QWidget *parent)
    : QGraphicsView(parent), d(new PaintWidgetPrivate(this))
{
    ImageLoader loader;
    loader.load(filePath);
    readError = loader.reason();
    d->setInitialImage(loader.image());
    d->filePath = filePath;
    init();
}

PaintWidget::PaintWidget(const QImage &image, const QString &filePath, const QString &loadError,
                         QWidget *parent)
    : QGraphicsView(parent), d(new PaintWidgetPrivate(this)), readError(loadError)
{
    d->setInitialImage(image);
    d->filePath = filePath;
    init();
}

PaintWidget::~PaintWidget()
{
    // The scene is a child object, but the tool connections must go before the view is half gone.
    if (d->tool)
        d->tool->disconnect(this);
    Tool::releasePaintDevice(&d->image);
}

QImage PaintWidget::image() const
{
    return d->image;
}

void PaintWidget::setImage(const QImage &newImage)
{
    d->replaceImage(newImage);
    history.notePaintedEverywhere();
    onContentChanged();
    emit contentChanged();
}

QString PaintWidget::filePath() const
{
    return d->filePath;
}

QString PaintWidget::loadError() const
{
    return readError;
}

float PaintWidget::scale() const
{
    return d->scale;
}

void PaintWidget::applyScale()
{
    resetTransform();
    QGraphicsView::scale(double(d->scale), double(d->scale));
}

void PaintWidget::setZoom(const QString &text)
{
    const int percent = text.lastIndexOf(QLatin1Char('%'));
    bool ok = false;
    const float value = (percent < 0 ? text : text.left(percent)).toFloat(&ok);
    // A text without a positive number would leave a degenerate view; keep the zoom instead.
    if (!ok || !(value > 0.0f))
        return;
    d->scale = value / 100.0f;
    applyScale();
    if (d->tool)
        d->tool->setScale(d->scale);
}

void PaintWidget::fitToView()
{
    if (d->image.isNull())
        return;
    const float rw = float(width()) / float(d->image.width());
    const float rh = float(height()) / float(d->image.height());
    const float s = qMin(rw, rh);
    if (s < 1.0f) {
        d->scale = s;
        applyScale();
    }
    emit zoomChanged(d->scale);
    if (d->tool)
        d->tool->setScale(d->scale);
}

void PaintWidget::wheelEvent(QWheelEvent *event)
{
    // The wheel zooms and never scrolls: towards the user zooms in.
    if (event->angleDelta().y() <= 0)
        d->scale = qMin(d->scale * wheelFactor, maximumScale);
    else
        d->scale = qMax(d->scale / wheelFactor, minimumScale);
    applyScale();
    emit zoomChanged(d->scale);
    if (d->tool)
        d->tool->setScale(d->scale);
    event->accept();
}

void PaintWidget::setTool(Tool *tool)
{
    if (d->tool) {
        // What the tool still holds for this document (placed text, a floating paste) lands here
        // as a step of its own, before the tool moves on.
        if (d->tool->paintsOn(&d->image))
            commitCurrentTool();
        disconnect(d->paintedConnection);
        disconnect(d->overlaidConnection);
        disconnect(d->cursorConnection);
    }
    d->tool = tool;
    if (!tool) {
        d->composeRegion(QRegion());
        followToolWork();
        return;
    }
    d->paintedConnection = connect(tool, &Tool::painted, this, &PaintWidget::onToolPainted);
    d->overlaidConnection = connect(tool, &Tool::overlaid, this, &PaintWidget::onToolOverlaid);
    d->cursorConnection = connect(tool, &Tool::cursorChanged, this, &PaintWidget::applyToolCursor);
    tool->setScale(d->scale);
    tool->setPaintDevice(&d->image);
    // Takes any overlay of the previous tool off the screen.
    d->composeRegion(QRegion());
    followToolWork();
}

Tool *PaintWidget::tool() const
{
    return d->tool;
}

bool PaintWidget::holdsToolWork() const
{
    return d->tool && d->tool->paintsOn(&d->image) && d->tool->holdsWork();
}

void PaintWidget::commitTool()
{
    if (!holdsToolWork())
        return;
    commitCurrentTool();
    followToolWork();
}

void PaintWidget::commitCurrentTool()
{
    d->strokeChanged = false;
    d->tool->commit();
    if (d->strokeChanged)
        finishChange();
}

void PaintWidget::followToolWork()
{
    if (holdsToolWork() == toolWorkShown)
        return;
    toolWorkShown = !toolWorkShown;
    emit contentChanged();
}

void PaintWidget::onToolPainted(QPaintDevice *device)
{
    // One tool may be current on several canvases; only the one whose image changed reacts.
    if (device != &d->image)
        return;
    // A tool that reported where it painted is redrawn and recorded there only.
    QRegion changed;
    if (d->tool && d->tool->takeChangedRegion(&changed)) {
        d->composeRegion(changed);
        // A redraw that changed no pixel (a selection frame taken away) is no change.
        if (changed.isEmpty())
            return;
        history.notePainted(changed.boundingRect());
    } else {
        history.notePaintedEverywhere();
        d->compose();
    }
    toolWorkShown = holdsToolWork();
    emit contentChanged();
    d->strokeChanged = true;
}

void PaintWidget::onToolOverlaid(QPaintDevice *device, const QImage &overlayImage,
                                 QPainter::CompositionMode mode)
{
    if (device != &d->image)
        return;
    QRegion changed;
    if (d->tool && d->tool->takeChangedRegion(&changed))
        d->composeOverlayRegion(overlayImage, mode, changed);
    else
        d->composeWithOverlay(overlayImage, mode);
    followToolWork();
}

void PaintWidget::applyToolCursor(const QCursor &cursor)
{
    setCursor(cursor);
}

void PaintWidget::init()
{
    history.reset(d->image);
}

namespace {
qint64 historyBudget = 0;
} // namespace

void PaintWidget::setHistoryBudget(qint64 bytes)
{
    historyBudget = qMax<qint64>(0, bytes);
}

void PaintWidget::onContentChanged()
{
    history.setByteBudget(historyBudget);
    const bool recorded = history.recordStep(d->image);
    if (history.takeTrimmed() && !toldTrimmed) {
        toldTrimmed = true;
        emit historyTrimmed();
    }
    if (recorded || !history.ranOutOfMemory())
        return;
    // Without memory for its step the change is taken back, so that undo stays exact.
    const QSize before = d->image.size();
    history.dropPainting(d->image);
    if (d->image.size() != before)
        setSceneRect(d->image.rect());
    d->compose();
    emit memoryExhausted();
}

void PaintWidget::finishChange()
{
    d->strokeChanged = false;
    // Emitted even without a step: the painting that changed nothing leaves the document as
    // saved again.
    onContentChanged();
    toolWorkShown = holdsToolWork();
    emit contentChanged();
}

bool PaintWidget::isModified() const
{
    return !history.isClean();
}

quint64 PaintWidget::savedStateId() const
{
    return history.stateId();
}

void PaintWidget::markSaved(quint64 stateId)
{
    history.setCleanState(stateId);
    emit contentChanged();
}

void PaintWidget::showHistoryStep(const QSize &sizeBefore, const QRect &changed)
{
    if (d->image.size() != sizeBefore)
        setSceneRect(d->image.rect());
    d->composeRegion(changed);
    emit contentChanged();
}

void PaintWidget::undo()
{
    if (!canUndo())
        return;
    const QSize before = d->image.size();
    showHistoryStep(before, history.undo(d->image));
    if (history.ranOutOfMemory())
        emit memoryExhausted();
}

void PaintWidget::redo()
{
    if (!canRedo())
        return;
    const QSize before = d->image.size();
    showHistoryStep(before, history.redo(d->image));
    if (history.ranOutOfMemory())
        emit memoryExhausted();
}

bool PaintWidget::canUndo() const
{
    return history.canUndo();
}

bool PaintWidget::canRedo() const
{
    return history.canRedo();
}

int PaintWidget::historySize() const
{
    return history.size();
}

int PaintWidget::historyPosition() const
{
    return history.position();
}

qint64 PaintWidget::historyBytes() const
{
    return history.byteCount();
}

void PaintWidget::setSnapToGrid(bool snap, int spacing)
{
    PaintWidgetPrivate::setSnapping(snap, spacing);
}

bool PaintWidget::snapsToGrid()
{
    return PaintWidgetPrivate::isSnapping();
}

void PaintWidget::paintEvent(QPaintEvent *event)
{
    paintRegion = event->region();
    QGraphicsView::paintEvent(event);
    paintRegion = QRegion();
}

bool PaintWidget::isBusy() const
{
    return d->busy;
}

void PaintWidget::setBusy(bool busy, bool showIndicator)
{
    d->busy = busy;
    if (!busy || !showIndicator) {
        if (busyIndicator) {
            busyIndicator->stopAnimation();
            busyIndicator->hide();
        }
        return;
    }
    const int width = d->image.width();
    const int height = d->image.height();
    // The indicator lives in scene coordinates, so it zooms with the image.
    busyIndicator = new QProgressIndicator();
    // Embedded widgets get a window background; the page should show between the bars.
    busyIndicator->setAttribute(Qt::WA_TranslucentBackground);
    busyIndicator->setSize(QSize(width / 4, height / 4));
    busyIndicator->resize(width / 4, height / 4);
    busyIndicator->startAnimation();
    // Shown only once embedded, so that it never appears as a window of its own.
    QGraphicsProxyWidget *proxy = d->addWidget(busyIndicator);
    busyIndicator->show();
    proxy->setPos(width * 3 / 8, height * 3 / 8);
}

void PaintWidget::setPreview(Preview preview)
{
    d->preview = std::move(preview);
    viewport()->update();
}

void PaintWidget::clearPreview()
{
    if (!d->preview)
        return;
    d->preview = nullptr;
    viewport()->update();
}

bool PaintWidget::hasPreview() const
{
    return bool(d->preview);
}
