#include "PaintWidget.h"

#include "ImageLoader.h"
#include "PaintWidgetPrivate.h"
#include "QProgressIndicator.h"
#include "Tool.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtConcurrent>

#include <cmath>

namespace {
constexpr float wheelFactor = 1.1f;
constexpr float maximumScale = 8.0f;
constexpr float minimumScale = 0.1f;
// Fast enough to look like marching, slow enough to cost nothing.
constexpr int antsInterval = 150;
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
    setImage(newImage, d->selection.resized(newImage.size()));
}

void PaintWidget::setImage(const QImage &newImage, const SelectionMask &newSelection)
{
    const quint64 stateBefore = history.stateId();
    const SelectionMask before = d->selection;
    d->replaceImage(newImage);
    const bool selectionMoved = d->replaceSelection(
        newSelection.size() == newImage.size() ? newSelection : SelectionMask());
    history.notePaintedEverywhere();
    recordChange(before);
    imageStepState = history.stateId() != stateBefore ? history.stateId() : 0;
    if (selectionMoved || d->selection != before)
        emit selectionChanged();
    emit contentChanged();
}

void PaintWidget::rememberFade(const QImage &before)
{
    if (imageStepState == 0 || imageStepState != history.stateId())
        return;
    fade = {before, d->image.cacheKey(), imageStepState};
    emit contentChanged();
}

void PaintWidget::forgetStaleFade()
{
    // Any writing to the image changes its key; any step changes the state.
    if (fade.state != 0 &&
        (fade.state != history.stateId() || fade.afterKey != d->image.cacheKey()))
        fade = FadeStep();
}

bool PaintWidget::canFade() const
{
    return fade.state != 0 && fade.state == history.stateId() &&
           fade.afterKey == d->image.cacheKey() && !holdsToolWork();
}

QImage PaintWidget::fadeBefore() const
{
    return canFade() ? fade.before : QImage();
}

void PaintWidget::markReduced()
{
    if (imageStepState == 0 || imageStepState != history.stateId())
        return;
    reducedState = imageStepState;
    emit contentChanged();
}

bool PaintWidget::isReduced() const
{
    return reducedState != 0 && reducedState == history.stateId();
}

void PaintWidget::forgetReduction()
{
    if (reducedState == 0)
        return;
    reducedState = 0;
    emit contentChanged();
}

void PaintWidget::replaceFadedStep(const QImage &image)
{
    if (!canFade() || image.isNull())
        return;
    fade = FadeStep();
    const QSize before = d->image.size();
    history.undo(d->image);
    if (history.takeDamaged()) {
        emit historyDamaged();
        emit contentChanged();
        return;
    }
    if (history.ranOutOfMemory()) {
        emit memoryExhausted();
        return;
    }
    if (d->image.size() != before)
        setSceneRect(d->image.rect());
    setImage(image);
}

const SelectionMask &PaintWidget::selection() const
{
    return d->selection;
}

bool PaintWidget::hasSelection() const
{
    return !d->selection.isEmpty();
}

void PaintWidget::setSelection(const SelectionMask &newSelection)
{
    if (!newSelection.isEmpty() && newSelection.size() != d->image.size())
        return;
    if (d->replaceSelection(newSelection))
        emit selectionChanged();
}

void PaintWidget::combineSelection(const SelectionMask &shape, SelectionMask::Combine mode)
{
    setSelection(d->selection.combined(shape, mode));
}

void PaintWidget::setSelectionShown(bool shown)
{
    if (d->selectionShown == shown)
        return;
    // The ants' place is repainted while they count as shown, so they go or come at once.
    d->selectionShown = true;
    d->updateAnts();
    d->selectionShown = shown;
}

bool PaintWidget::isSelectionShown() const
{
    return d->selectionShown;
}

void PaintWidget::purgeHistory()
{
    history.dropSteps();
    emit contentChanged();
}

void PaintWidget::onToolSelectionMoved(QPaintDevice *device, const QRect &from, const QRect &to,
                                       bool finished)
{
    if (device != &d->image)
        return;
    QPainterPath box;
    if (!finished)
        box.addRect(QRectF(to));
    d->setPendingShape(box, Tool::ReplaceSelection);
    d->followFloatingFrame();
    if (finished)
        setSelection(d->selection.transformed(from, to));
}

void PaintWidget::onToolSelectionShaped(QPaintDevice *device, const QPainterPath &shape,
                                        int combine, bool finished)
{
    if (device != &d->image)
        return;
    if (!finished) {
        d->setPendingShape(shape, combine);
        return;
    }
    d->setPendingShape(QPainterPath(), combine);
    const bool antialiased = d->tool && d->tool->selectsAntialiased();
    combineSelection(SelectionMask::fromPath(d->image.size(), shape, antialiased),
                     SelectionMask::Combine(combine));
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
    endAutoFit();
    d->scale = value / 100.0f;
    applyScale();
    if (d->tool)
        d->tool->setScale(d->scale);
}

void PaintWidget::fitToView()
{
    if (d->image.isNull())
        return;
    // A view not shown yet has a made-up size; its window gives it the real one.
    fitPending = fitPending || !isVisible();
    fitNow();
}

void PaintWidget::fitNow()
{
    // The room inside the frame, without scroll bars: the fitted image needs none.
    const QSize room = maximumViewportSize();
    const double width = d->image.width();
    const double height = d->image.height();
    float s = qMin(1.0f, float(qMin(room.width() / width, room.height() / height)));
    // Rounded up, the view would count the image a fraction of a pixel too large for the room.
    while (s > 0.0f && (double(s) * width > room.width() || double(s) * height > room.height()))
        s = std::nextafter(s, 0.0f);
    if (!(s > 0.0f))
        return;
    d->scale = s;
    applyScale();
    emit zoomChanged(d->scale);
    if (d->tool)
        d->tool->setScale(d->scale);
}

void PaintWidget::setAutoFit(bool on)
{
    autoFitting = on;
    if (on)
        fitToView();
}

void PaintWidget::endAutoFit()
{
    fitPending = false;
    if (!autoFitting)
        return;
    autoFitting = false;
    emit autoFitEnded();
}

void PaintWidget::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    if ((fitPending || autoFitting) && !d->image.isNull())
        fitNow();
}

void PaintWidget::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (event->modifiers() & Qt::ControlModifier) {
        zoomByWheel(event);
        return;
    }
    // Lines of the desktop's setting per notch, as scroll areas do.
    const QPoint delta = event->angleDelta();
    const int lines = QApplication::wheelScrollLines();
    const auto scroll = [lines](QScrollBar *bar, int angle) {
        bar->setValue(bar->value() - angle * lines * bar->singleStep() / 120);
    };
    if (event->modifiers() & Qt::ShiftModifier) {
        scroll(horizontalScrollBar(), delta.y() != 0 ? delta.y() : delta.x());
        return;
    }
    scroll(verticalScrollBar(), delta.y());
    scroll(horizontalScrollBar(), delta.x());
}

void PaintWidget::zoomByWheel(const QWheelEvent *event)
{
    const int angle = event->angleDelta().y();
    if (angle == 0)
        return;
    endAutoFit();
    // Wheel up enlarges. The limits never undo a zoom beyond them (a fit below 10 %).
    const float factor = std::pow(wheelFactor, float(angle) / 120.0f);
    float s = d->scale * factor;
    if (angle > 0)
        s = qMin(s, qMax(maximumScale, d->scale));
    else
        s = qMax(s, qMin(minimumScale, d->scale));
    // The image point under the pointer stays under it.
    const QPointF pointer = event->position();
    const QPointF anchor = mapToScene(pointer.toPoint());
    d->scale = s;
    applyScale();
    const QPointF moved = viewportTransform().map(anchor) - pointer;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(moved.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(moved.y()));
    emit zoomChanged(d->scale);
    if (d->tool)
        d->tool->setScale(d->scale);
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
        disconnect(d->selectionConnection);
        disconnect(d->moveConnection);
    }
    d->tool = tool;
    if (!tool) {
        d->composeRegion(QRegion());
        d->followFloatingFrame();
        followToolWork();
        return;
    }
    d->paintedConnection = connect(tool, &Tool::painted, this, &PaintWidget::onToolPainted);
    d->overlaidConnection = connect(tool, &Tool::overlaid, this, &PaintWidget::onToolOverlaid);
    d->cursorConnection = connect(tool, &Tool::cursorChanged, this, &PaintWidget::applyToolCursor);
    d->selectionConnection =
        connect(tool, &Tool::selectionShaped, this, &PaintWidget::onToolSelectionShaped);
    d->moveConnection =
        connect(tool, &Tool::selectionMoved, this, &PaintWidget::onToolSelectionMoved);
    tool->setScale(d->scale);
    tool->setPaintDevice(&d->image);
    unshareSoon();
    tool->setSelectionBounds(d->selection.boundingRect());
    // Takes any overlay of the previous tool off the screen.
    d->composeRegion(QRegion());
    d->followFloatingFrame();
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
    const bool known = d->tool && d->tool->takeChangedRegion(&changed);
    // Painting stays inside the selection: outside it the pixels of the last step come back.
    if (!d->selection.isEmpty() && d->tool && d->tool->paintsInsideSelection())
        d->selection.keepOutside(d->image, history.referenceImage(),
                                 known ? changed.boundingRect() : d->image.rect());
    d->followFloatingFrame();
    if (known) {
        d->composeRegion(changed);
        // A redraw that changed no pixel (a floating paste taken away) is no change.
        if (changed.isEmpty()) {
            followToolWork();
            return;
        }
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
    d->followFloatingFrame();
    followToolWork();
}

void PaintWidget::applyToolCursor(const QCursor &cursor)
{
    setCursor(cursor);
}

void PaintWidget::init()
{
    history.reset(d->image);
    fade = FadeStep();
    // A remembered step holds the image before it; once stale it goes at the next change.
    connect(this, &PaintWidget::contentChanged, this, &PaintWidget::forgetStaleFade,
            Qt::UniqueConnection);
    antsTimer = new QTimer(this);
    antsTimer->setInterval(antsInterval);
    connect(antsTimer, &QTimer::timeout, this, &PaintWidget::advanceAnts);
    antsTimer->start();
    unshareSoon();
}

void PaintWidget::unshareSoon()
{
    if (!d->tool || !history.sharesPixelsWith(d->image) || d->unsharing)
        return;
    // One watcher per copy, gone with the view; a copy still running then is simply dropped.
    auto *watcher = new QFutureWatcher<QImage>(this);
    d->unsharing = watcher;
    d->unsharingFrom = d->image;
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher] {
        history.adoptCopy(d->unsharingFrom, watcher->result());
        d->unsharingFrom = QImage();
        d->unsharing = nullptr;
        watcher->deleteLater();
        // The state may have moved on meanwhile.
        unshareSoon();
    });
    watcher->setFuture(QtConcurrent::run([original = d->image] { return original.copy(); }));
}

void PaintWidget::advanceAnts()
{
    d->antsPhase = (d->antsPhase + 1) % 8;
    d->updateAnts();
}

void PaintWidget::setHistoryBudget(qint64 bytes)
{
    UndoCache::instance().setBudget(qMax<qint64>(0, bytes));
}

void PaintWidget::onContentChanged()
{
    recordChange(d->selection);
}

void PaintWidget::recordChange(const SelectionMask &selectionBefore)
{
    const bool recorded = history.recordStep(d->image, selectionBefore, d->selection);
    if (history.takeTrimmed() && !toldTrimmed) {
        toldTrimmed = true;
        emit historyTrimmed();
    }
    if (recorded || !history.ranOutOfMemory()) {
        unshareSoon();
        return;
    }
    if (d->replaceSelection(selectionBefore))
        emit selectionChanged();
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
    unshareSoon();
    emit contentChanged();
}

void PaintWidget::undo()
{
    if (!canUndo())
        return;
    const QSize before = d->image.size();
    SelectionMask selection = d->selection;
    showHistoryStep(before, history.undo(d->image, &selection));
    if (d->replaceSelection(selection))
        emit selectionChanged();
    if (history.takeDamaged())
        emit historyDamaged();
    if (history.ranOutOfMemory())
        emit memoryExhausted();
}

void PaintWidget::redo()
{
    if (!canRedo())
        return;
    const QSize before = d->image.size();
    SelectionMask selection = d->selection;
    showHistoryStep(before, history.redo(d->image, &selection));
    if (d->replaceSelection(selection))
        emit selectionChanged();
    if (history.takeDamaged())
        emit historyDamaged();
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
    // Shown: the window has its size, and from now on only the auto fit follows it.
    fitPending = false;
    paintRegion = event->region();
    QGraphicsView::paintEvent(event);
    paintRegion = QRegion();
    d->painted();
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
    d->placedPreview = nullptr;
    d->preview = std::move(preview);
    viewport()->update();
}

void PaintWidget::setPreview(PlacedPreview preview)
{
    d->preview = nullptr;
    d->placedPreview = std::move(preview);
    viewport()->update();
}

void PaintWidget::clearPreview()
{
    if (!hasPreview())
        return;
    d->preview = nullptr;
    d->placedPreview = nullptr;
    viewport()->update();
}

bool PaintWidget::hasPreview() const
{
    return bool(d->preview) || bool(d->placedPreview);
}

void PaintWidget::changeInPlace(const std::function<QRect(QImage &image)> &change)
{
    if (!d->image.isDetached()) {
        const QImage own = d->image.copy();
        if (own.isNull()) {
            emit memoryExhausted();
            return;
        }
        d->image = own;
    }
    const QRect changed = change(d->image) & d->image.rect();
    if (changed.isEmpty())
        return;
    history.notePainted(changed);
    d->composeRegion(changed);
    recordChange(d->selection);
    emit contentChanged();
}
