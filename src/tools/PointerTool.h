#pragma once

#include "Tool.h"

#include <QRect>

class QMimeData;

struct PointerToolPrivate;

// Selection by dragging a shape (rectangle, ellipse or rounded rectangle), with Crop, Copy and a
// floating paste. The selection belongs to the document: the tool hands each shape to its
// environment. The right button's menu crops or copies the document and asks the environment to
// paste.
class PointerTool : public Tool
{
    Q_OBJECT
public:
    enum Shape
    {
        Rectangle,
        Ellipse,
        RoundedRectangle
    };

    explicit PointerTool(QObject *parent = nullptr);
    ~PointerTool() override;

    void setShape(Shape shape);
    Shape shape() const;
    // Whether selections get edges smoothed over one pixel (the wand's too).
    void setAntialiased(bool antialiased);
    bool antialiased() const;
    bool selectsAntialiased() const override { return antialiased(); }
    // Transforming, the selection's box has handles: a drag inside moves it, a drag of an edge
    // or a corner resizes it; the pixels stay.
    void setTransformingSelection(bool on);
    bool transformingSelection() const;
    bool frameHasHandles(const ToolEnvironment &env) const override;
    // Transforming, the floating paste has handles: an edge or a corner scales it (Shift keeps
    // its ratio), a drag outside it turns it about its centre, a drag inside moves it.
    void setTransformingPaste(ToolEnvironment &env, bool on);
    bool transformingPaste() const;
    // The outline of `shape` over the pixels of `rect`, both ends included.
    static QPainterPath shapePath(Shape shape, const QRect &rect);

    void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button) override;
    void mouseMove(ToolEnvironment &env, const QPoint &point) override;
    void mouseRelease(ToolEnvironment &env, const QPoint &point) override;
    // Places a floating paste where it floats and forgets the selection.
    void commit(ToolEnvironment &env) override;
    // A floating paste; a selection is no work.
    bool holdsWork(const ToolEnvironment &env) const override;
    bool paintsInsideSelection() const override { return false; }
    QRect floatingFrame(const ToolEnvironment &env) const override;

    // Makes `image` float over the document with its top-left corner `at`, replacing any
    // floating image. A null image changes nothing.
    void setPastedImage(ToolEnvironment &env, const QImage &image, const QPoint &at = QPoint(0, 0));
    // Enter drops the floating image into the document, Esc takes it away.
    void keyPress(ToolEnvironment &env, QKeyEvent *event) override;

    // What Crop keeps of `image` for a selection with corners in any order: the pixels from the
    // smaller to the larger coordinate, both ends included, clipped to the image. A null image
    // when that leaves no pixel, so there is nothing to crop to.
    static QImage cropped(const QImage &image, const QRect &selection);

    // Whether the clipboard data holds something to paste: an image, or a file URL of a readable
    // image as file managers copy files. Looks at formats and file headers only.
    static bool canPaste(const QMimeData *data);

    // Crops `env`'s document to `rect` (corners in any order) as a step; the selection goes.
    static void crop(ToolEnvironment &env, const QRect &rect);
    // Puts a copy of the whole document image on the clipboard.
    static void copyImage(ToolEnvironment &env);

protected:
    void forget(const ToolEnvironment *env) override;

private:
    void placePaste(ToolEnvironment &env);
    void reportShape(ToolEnvironment &env, bool finished);
    int handleAt(const ToolEnvironment &env, const QRect &box, const QPoint &point) const;
    QRect transformedBox(const QRect &start, int edges, const QPoint &point) const;
    void transformPaste(const QPoint &point);
    void renderPaste();
    void showPaste(ToolEnvironment &env);
    // Where the floating paste is shown, in image pixels.
    QRect pasteFrame() const;
    PointerToolPrivate *d;
};
