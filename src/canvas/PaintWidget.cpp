#include "PaintWidget.h"

#include "ImageLoader.h"
#include "PaintWidgetPrivate.h"
#include "QProgressIndicator.h"
#include "Tool.h"

#include <QGraphicsProxyWidget>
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
        d->tool->commit();
        disconnect(d->paintedConnection);
        disconnect(d->overlaidConnection);
        disconnect(d->cursorConnection);
    }
    d->tool = tool;
    if (!tool)
        return;
    d->paintedConnection = connect(tool, &Tool::painted, this, &PaintWidget::onToolPainted);
    d->overlaidConnection = connect(tool, &Tool::overlaid, this, &PaintWidget::onToolOverlaid);
    d->cursorConnection = connect(tool, &Tool::cursorChanged, this, &PaintWidget::applyToolCursor);
    tool->setScale(d->scale);
    tool->setPaintDevice(&d->image);
    d->compose();
}

Tool *PaintWidget::tool() const
{
    return d->tool;
}

void PaintWidget::onToolPainted(QPaintDevice *device)
{
    // One tool may be current on several canvases; only the one whose image changed reacts.
    if (device != &d->image)
        return;
    d->compose();
    emit contentChanged();
    d->strokeChanged = true;
}

void PaintWidget::onToolOverlaid(QPaintDevice *device, const QImage &overlayImage,
                                 QPainter::CompositionMode mode)
{
    if (device == &d->image)
        d->composeWithOverlay(overlayImage, mode);
}

void PaintWidget::applyToolCursor(const QCursor &cursor)
{
    setCursor(cursor);
}

void PaintWidget::init()
{
    historyIndex = 0;
    history.clear();
    history.append(d->image);
}

void PaintWidget::onContentChanged()
{
    history.resize(historyIndex + 1);
    history.append(d->image);
    ++historyIndex;
}

void PaintWidget::restoreHistoryStep()
{
    d->replaceImage(history.at(historyIndex));
    emit contentChanged();
}

void PaintWidget::undo()
{
    if (!canUndo())
        return;
    --historyIndex;
    restoreHistoryStep();
}

void PaintWidget::redo()
{
    if (!canRedo())
        return;
    ++historyIndex;
    restoreHistoryStep();
}

bool PaintWidget::canUndo() const
{
    return historyIndex > 0;
}

bool PaintWidget::canRedo() const
{
    return historyIndex < history.size() - 1;
}

int PaintWidget::historySize() const
{
    return history.size();
}

int PaintWidget::historyPosition() const
{
    return historyIndex;
}

void PaintWidget::setBusy(bool busy)
{
    if (!busy) {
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
