#pragma once

#include "PaintWidget.h"

#include <QObject>
#include <QPointer>

// Shows the settings of an open dialog on its document as they change, and nothing once it is
// gone: made with the dialog as its parent, it takes the preview away when the dialog closes by
// any way (OK, Cancel, Esc), so a cancelled dialog leaves the document as it was.
class LivePreview : public QObject
{
    Q_OBJECT
public:
    LivePreview(PaintWidget *canvas, QObject *parent);
    ~LivePreview() override;

    // Shows what `preview` makes of the pixels on view; a later call replaces it.
    void show(PaintWidget::Preview preview);
    void show(PaintWidget::PlacedPreview preview);
    void clear();
    PaintWidget *canvas() const { return target; }

private:
    QPointer<PaintWidget> target;
};
