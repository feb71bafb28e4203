#pragma once

#include "ToolEnvironment.h"

class PaintWidget;
class ToolProgram;

// The tool environment of one view: the view's document and its pixels, the view's zoom and
// grid, and the view's handling of what the tool reports; the colours, the fill, the paste and
// the text dialog come from the program the main window lends the view.
class ViewToolEnvironment : public ToolEnvironment
{
public:
    explicit ViewToolEnvironment(PaintWidget *view) : view(view) {}

    void setProgram(ToolProgram *program) { lender = program; }
    ToolProgram *program() const { return lender; }
    // The keys held at the press under way.
    void setModifiers(Qt::KeyboardModifiers modifiers) { keys = modifiers; }

    Document *document() override;
    QImage *image() override;
    QRect selectionBounds() const override;
    Qt::KeyboardModifiers modifiers() const override { return keys; }
    float scale() const override;
    int gridSpacing() const override;

    QColor primaryColor() const override;
    QColor secondaryColor() const override;
    void setPrimaryColor(const QColor &color) override;
    void setSecondaryColor(const QColor &color) override;

    void painted(const QRegion &changed, bool insideSelection) override;
    void overlaid(const QImage &overlay, QPainter::CompositionMode mode,
                  const QRegion &changed) override;
    void overlaidEverywhere(const QImage &overlay, QPainter::CompositionMode mode) override;
    void selectionShaped(const QPainterPath &shape, int combine, bool finished) override;
    void selectionMoved(const QRect &from, const QRect &to, bool finished) override;
    void frameChanged() override;
    void setCursor(const QCursor &cursor) override;

    void fill(const QPoint &point, const QColor &color, int tolerance) override;
    void paste() override;
    bool editText(QString *text, QFont *font, QColor *color) override;

private:
    PaintWidget *view;
    ToolProgram *lender = nullptr;
    Qt::KeyboardModifiers keys;
};
