#include "PaintWidget.h"

#include "Document.h"
#include "DocumentFile.h"
#include "PaintWidgetPrivate.h"
#include "QProgressIndicator.h"
#include "Tool.h"
#include "ViewToolEnvironment.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace {
constexpr float wheelFactor = 1.1f;
constexpr float maximumScale = 8.0f;
constexpr float minimumScale = 0.1f;
// Fast enough to look like marching, slow enough to cost nothing.
constexpr int antsInterval = 150;
} // namespace

PaintWidget::PaintWidget(std::shared_ptr<Document> document, QWidget *parent)
    : QGraphicsView(parent), doc(std::move(document)), d(new PaintWidgetPrivate(this)),
      toolEnv(std::make_unique<ViewToolEnvironment>(this))
{
    attach();
}

PaintWidget::PaintWidget(const QSize &size, QWidget *parent)
    : PaintWidget(std::make_shared<Document>(size), parent)
{
}

namespace {
std::shared_ptr<Document> readDocument(const QString &filePath)
{
    const DocumentFile::Reading reading = DocumentFile::read(filePath);
    return std::make_shared<Document>(reading.image, reading.facts, reading.reason);
}

FileFacts factsOfPath(const QString &filePath)
{
    FileFacts facts;
    facts.path = filePath;
    return facts;
}
} // namespace

PaintWidget::PaintWidget(const QString &filePath, QWidget *parent)
    : PaintWidget(readDocument(filePath), parent)
{
}

PaintWidget::PaintWidget(const QImage &image, const QString &filePath, const QString &loadError,
                         QWidget *parent)
    : PaintWidget(std::make_shared<Document>(image, factsOfPath(filePath), loadError), parent)
{
}

PaintWidget::~PaintWidget()
{
    // The scene is a child object, but the tool connections must go before the view is half gone.
    if (d->tool) {
        d->tool->disconnect(this);
        doc->expectPainting(false);
    }
    disconnect(doc.get(), nullptr, this, nullptr);
    // Tools are shared and outlive views: none may keep this view's environment.
    Tool::forgetEnvironment(toolEnv.get());
}

ToolEnvironment &PaintWidget::toolEnvironment() const
{
    return *toolEnv;
}

const QImage &PaintWidget::toolOverlay() const
{
    return d->shownOverlay();
}

QPainter::CompositionMode PaintWidget::toolOverlayMode() const
{
    return d->shownOverlayMode();
}

void PaintWidget::setToolProgram(ToolProgram *program)
{
    toolEnv->setProgram(program);
}

void PaintWidget::attach()
{
    d->document = doc.get();
    d->showImage();
    Document *document = doc.get();
    connect(document, &Document::pixelsChanged, this,
            [this](const QRegion &area) { d->showChange(area); });
    connect(document, &Document::imageReplaced, this, [this] { d->showReplacedImage(); });
    // The outline follows first, so that those told of the new selection see it drawn.
    connect(document, &Document::selectionChanged, this, [this] { d->followSelection(); });
    connect(document, &Document::selectionChanged, this, &PaintWidget::selectionChanged);
    connect(document, &Document::contentChanged, this, &PaintWidget::contentChanged);
    connect(document, &Document::memoryExhausted, this, &PaintWidget::memoryExhausted);
    connect(document, &Document::historyTrimmed, this, &PaintWidget::historyTrimmed);
    connect(document, &Document::historyDamaged, this, &PaintWidget::historyDamaged);
    connect(document, &Document::busyChanged, this, &PaintWidget::showBusy);
    d->followSelection();
    antsTimer = new QTimer(this);
    antsTimer->setInterval(antsInterval);
    connect(antsTimer, &QTimer::timeout, this, &PaintWidget::advanceAnts);
    antsTimer->start();
}

const QImage &PaintWidget::shownImage() const
{
    return doc->layers().front().image;
}

QImage PaintWidget::image() const
{
    return doc->image();
}

void PaintWidget::setImage(const QImage &newImage)
{
    doc->setImage(newImage);
}

void PaintWidget::setImage(const QImage &newImage, const SelectionMask &newSelection)
{
    doc->setImage(newImage, newSelection);
}

void PaintWidget::rememberFade(const QImage &before)
{
    doc->rememberFade(before);
}

bool PaintWidget::canFade() const
{
    return doc->canFade() && !holdsToolWork();
}

QImage PaintWidget::fadeBefore() const
{
    return canFade() ? doc->fadeBefore() : QImage();
}

void PaintWidget::markReduced()
{
    doc->markReduced();
}

bool PaintWidget::isReduced() const
{
    return doc->isReduced();
}

void PaintWidget::forgetReduction()
{
    doc->forgetReduction();
}

void PaintWidget::replaceFadedStep(const QImage &image)
{
    if (canFade())
        doc->replaceFadedStep(image);
}

const SelectionMask &PaintWidget::selection() const
{
    return doc->selection();
}

bool PaintWidget::hasSelection() const
{
    return doc->hasSelection();
}

void PaintWidget::setSelection(const SelectionMask &newSelection)
{
    doc->setSelection(newSelection);
}

void PaintWidget::combineSelection(const SelectionMask &shape, SelectionMask::Combine mode)
{
    doc->combineSelection(shape, mode);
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
    doc->purgeHistory();
}

void PaintWidget::onToolSelectionMoved(const QRect &from, const QRect &to, bool finished)
{
    QPainterPath box;
    if (!finished)
        box.addRect(QRectF(to));
    d->setPendingShape(box, Tool::ReplaceSelection);
    d->followFloatingFrame();
    if (finished)
        setSelection(doc->selection().transformed(from, to));
}

void PaintWidget::onToolSelectionShaped(const QPainterPath &shape, int combine, bool finished)
{
    if (!finished) {
        d->setPendingShape(shape, combine);
        return;
    }
    d->setPendingShape(QPainterPath(), combine);
    const bool antialiased = d->tool && d->tool->selectsAntialiased();
    combineSelection(SelectionMask::fromPath(shownImage().size(), shape, antialiased),
                     SelectionMask::Combine(combine));
}

QString PaintWidget::filePath() const
{
    return doc->filePath();
}

QString PaintWidget::loadError() const
{
    return doc->loadError();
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
    if (shownImage().isNull())
        return;
    // A view not shown yet has a made-up size; its window gives it the real one.
    fitPending = fitPending || !isVisible();
    fitNow();
}

void PaintWidget::fitNow()
{
    // The room inside the frame, without scroll bars: the fitted image needs none.
    const QSize room = maximumViewportSize();
    const double width = shownImage().width();
    const double height = shownImage().height();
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
    if ((fitPending || autoFitting) && !shownImage().isNull())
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
        commitCurrentTool();
        disconnect(d->cursorConnection);
    }
    const bool hadTool = d->tool;
    d->tool = tool;
    if (!tool) {
        if (hadTool)
            doc->expectPainting(false);
        d->composeRegion(QRegion());
        d->followFloatingFrame();
        followToolWork();
        return;
    }
    d->cursorConnection = connect(tool, &Tool::cursorChanged, this, &PaintWidget::applyToolCursor);
    tool->setScale(d->scale);
    if (!hadTool)
        doc->expectPainting(true);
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
    return d->tool && d->tool->holdsWork(*toolEnv);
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
    d->tool->commit(*toolEnv);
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

void PaintWidget::onToolPainted(const QRegion &changed, bool insideSelection)
{
    // Redrawn and recorded where the tool painted only.
    d->followFloatingFrame();
    if (changed.isEmpty()) {
        doc->notePainted(changed, insideSelection);
        followToolWork();
        return;
    }
    toolWorkShown = holdsToolWork();
    d->strokeChanged = true;
    doc->notePainted(changed, insideSelection);
}

void PaintWidget::onToolOverlaid(const QImage &overlayImage, QPainter::CompositionMode mode,
                                 const QRegion *changed)
{
    if (changed)
        d->composeOverlayRegion(overlayImage, mode, *changed);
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
    doc->resetHistory();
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
    doc->recordPainting();
}

void PaintWidget::finishChange()
{
    d->strokeChanged = false;
    toolWorkShown = holdsToolWork();
    // Told even without a step: the painting that changed nothing leaves the document as saved
    // again.
    doc->finishPainting();
}

bool PaintWidget::isModified() const
{
    return doc->isModified();
}

quint64 PaintWidget::savedStateId() const
{
    return doc->savedStateId();
}

void PaintWidget::markSaved(quint64 stateId)
{
    doc->markSaved(stateId);
}

void PaintWidget::undo()
{
    doc->undo();
}

void PaintWidget::redo()
{
    doc->redo();
}

bool PaintWidget::canUndo() const
{
    return doc->canUndo();
}

bool PaintWidget::canRedo() const
{
    return doc->canRedo();
}

int PaintWidget::historySize() const
{
    return doc->historySize();
}

int PaintWidget::historyPosition() const
{
    return doc->historyPosition();
}

qint64 PaintWidget::historyBytes() const
{
    return doc->historyBytes();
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
    return doc->isBusy();
}

void PaintWidget::setBusy(bool busy, bool showIndicator)
{
    doc->setBusy(busy, showIndicator);
}

void PaintWidget::showBusy(bool busy, bool showIndicator)
{
    if (!busy || !showIndicator) {
        if (busyIndicator) {
            busyIndicator->stopAnimation();
            busyIndicator->hide();
        }
        return;
    }
    const int width = shownImage().width();
    const int height = shownImage().height();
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
    doc->changeInPlace(change);
}
