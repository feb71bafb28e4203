/*
 * Hands previews to a canvas and clears them on destruction; once the canvas is gone, it does
 * nothing.
 */
#include "LivePreview.h"

LivePreview::LivePreview(PaintWidget *canvas, QObject *parent) : QObject(parent), target(canvas) {}

LivePreview::~LivePreview()
{
    clear();
}

void LivePreview::show(PaintWidget::Preview preview)
{
    if (target)
        target->setPreview(std::move(preview));
}

void LivePreview::clear()
{
    if (target)
        target->clearPreview();
}
