#include "DocumentStatus.h"

#include "PaintWidget.h"

#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStatusBar>

#include <cmath>

DocumentStatus::DocumentStatus(QMdiArea *area, QStatusBar *bar)
    : QObject(bar), area(area), sizeLabel(new QLabel(bar)), zoomLabel(new QLabel(bar)),
      positionLabel(new QLabel(bar))
{
    sizeLabel->setObjectName(QStringLiteral("statusImageSize"));
    zoomLabel->setObjectName(QStringLiteral("statusZoom"));
    positionLabel->setObjectName(QStringLiteral("statusPointer"));
    // Wide enough for large coordinates, so the labels do not jump about as the pointer moves.
    positionLabel->setMinimumWidth(
        positionLabel->fontMetrics().horizontalAdvance(tr("%1, %2").arg(88888).arg(88888)));
    bar->addPermanentWidget(positionLabel);
    bar->addPermanentWidget(sizeLabel);
    bar->addPermanentWidget(zoomLabel);
    connect(area, &QMdiArea::subWindowActivated, this, &DocumentStatus::follow);
}

QString DocumentStatus::sizeText() const
{
    return sizeLabel->text();
}

QString DocumentStatus::zoomText() const
{
    return zoomLabel->text();
}

QString DocumentStatus::positionText() const
{
    return positionLabel->text();
}

void DocumentStatus::follow(QMdiSubWindow *)
{
    // The area reports no window while the whole program is inactive; the current one still counts.
    QMdiSubWindow *window = area->currentSubWindow();
    auto *next = window ? qobject_cast<PaintWidget *>(window->widget()) : nullptr;
    if (next != canvas) {
        if (canvas) {
            canvas->disconnect(this);
            canvas->viewport()->removeEventFilter(this);
        }
        canvas = next;
        positionLabel->clear();
        if (canvas) {
            connect(canvas, &PaintWidget::zoomChanged, this, &DocumentStatus::showDocument);
            connect(canvas, &PaintWidget::contentChanged, this, &DocumentStatus::showDocument);
            // Not follow(): while the main window is torn down the area is already half gone;
            // the next active document, if any, is announced by the area itself.
            connect(canvas, &QObject::destroyed, this, [this] {
                canvas = nullptr;
                showDocument();
            });
            // Moves without a button held are reported only with mouse tracking on.
            canvas->viewport()->setMouseTracking(true);
            canvas->viewport()->installEventFilter(this);
        }
    }
    showDocument();
}

void DocumentStatus::showDocument()
{
    if (!canvas) {
        sizeLabel->clear();
        zoomLabel->clear();
        positionLabel->clear();
        return;
    }
    const QSize size = canvas->image().size();
    sizeLabel->setText(tr("%1 × %2 pixels").arg(size.width()).arg(size.height()));
    showZoom();
}

void DocumentStatus::showZoom()
{
    // The zoom box's rounding, so both show the same number.
    const QString text = tr("Zoom %1%").arg(int(canvas->scale() * 100.0f));
    if (zoomLabel->text() != text)
        zoomLabel->setText(text);
}

void DocumentStatus::showPointer(const QPoint &viewportPos)
{
    const QPointF scene = canvas->mapToScene(viewportPos);
    const QPoint pixel(int(std::floor(scene.x())), int(std::floor(scene.y())));
    if (canvas->image().rect().contains(pixel))
        positionLabel->setText(tr("%1, %2").arg(pixel.x()).arg(pixel.y()));
    else
        positionLabel->clear();
}

bool DocumentStatus::eventFilter(QObject *watched, QEvent *event)
{
    if (canvas && watched == canvas->viewport()) {
        // Not every zoom change is signalled (the zoom box sets it quietly), but each one
        // repaints the view.
        if (event->type() == QEvent::Paint)
            showZoom();
        else if (event->type() == QEvent::MouseMove)
            showPointer(static_cast<QMouseEvent *>(event)->pos());
        else if (event->type() == QEvent::Leave)
            positionLabel->clear();
    }
    return false;
}
