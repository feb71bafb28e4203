/*
 * Forwards a tool's requests and reports to the view, its document or the program lent by
 * setProgram. Document, pixels, selection bounds, zoom and grid are looked up at each call, so
 * nothing here goes stale when the view changes. Without a lent program a tool still works, but
 * fills, pastes and colour changes do nothing.
 */
#include "ViewToolEnvironment.h"

#include "Document.h"
#include "PaintWidget.h"
#include "PaintWidgetPrivate.h"
#include "ToolProgram.h"

Document *ViewToolEnvironment::document()
{
    return view->document();
}

QImage *ViewToolEnvironment::image()
{
    return view->document()->paintDevice();
}

QRect ViewToolEnvironment::selectionBounds() const
{
    return view->document()->selection().boundingRect();
}

float ViewToolEnvironment::scale() const
{
    return view->scale();
}

int ViewToolEnvironment::gridSpacing() const
{
    // Zero stands for no snapping: with a spacing of 8 the result is 8 while snapping is on and 0
    // while it is off.
    return PaintWidgetPrivate::isSnapping() ? PaintWidgetPrivate::snappingSpacing() : 0;
}

QColor ViewToolEnvironment::primaryColor() const
{
    // With no program lent, the base class supplies the colour, and a colour set meanwhile is
    // dropped rather than remembered.
    return lender ? lender->primaryColor() : ToolEnvironment::primaryColor();
}

QColor ViewToolEnvironment::secondaryColor() const
{
    return lender ? lender->secondaryColor() : ToolEnvironment::secondaryColor();
}

void ViewToolEnvironment::setPrimaryColor(const QColor &color)
{
    if (lender)
        lender->setPrimaryColor(color);
}

void ViewToolEnvironment::setSecondaryColor(const QColor &color)
{
    if (lender)
        lender->setSecondaryColor(color);
}

void ViewToolEnvironment::painted(const QRegion &changed, bool insideSelection)
{
    view->onToolPainted(changed, insideSelection);
}

void ViewToolEnvironment::overlaid(const QImage &overlay, QPainter::CompositionMode mode,
                                   const QRegion &changed)
{
    // The pointer is to the caller's region, so it holds only during this call; overlaidEverywhere
    // passes null, meaning no bounds are known.
    view->onToolOverlaid(overlay, mode, &changed);
}

void ViewToolEnvironment::overlaidEverywhere(const QImage &overlay, QPainter::CompositionMode mode)
{
    view->onToolOverlaid(overlay, mode, nullptr);
}

void ViewToolEnvironment::selectionShaped(const QPainterPath &shape, int combine, bool finished)
{
    view->onToolSelectionShaped(shape, combine, finished);
}

void ViewToolEnvironment::selectionMoved(const QRect &from, const QRect &to, bool finished)
{
    view->onToolSelectionMoved(from, to, finished);
}

void ViewToolEnvironment::frameChanged()
{
    view->d->followFloatingFrame();
}

void ViewToolEnvironment::setCursor(const QCursor &cursor)
{
    view->setCursor(cursor);
}

void ViewToolEnvironment::fill(const QPoint &point, const QColor &color, int tolerance)
{
    if (lender)
        lender->fill(*this, point, color, tolerance);
}

void ViewToolEnvironment::paste()
{
    if (lender)
        lender->paste(*this);
}

bool ViewToolEnvironment::editText(QString *text, QFont *font, QColor *color)
{
    // Without a program this is false and text, font and color stay untouched.
    return lender && lender->editText(text, font, color);
}
