#pragma once

#include "ToolEnvironment.h"

#include <QCursor>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>

class OverlayBuffer;
class QKeyEvent;

// Base of the canvas tools. Tools are shared by every canvas: each hook gets the environment of
// the event (the document, the colours, the view), and the tool reports what it changed there.
class Tool : public QObject
{
    Q_OBJECT
public:
    explicit Tool(QObject *parent = nullptr);
    ~Tool() override;

    virtual void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button);
    virtual void mouseMove(ToolEnvironment &env, const QPoint &point);
    virtual void mouseRelease(ToolEnvironment &env, const QPoint &point);
    virtual void keyPress(ToolEnvironment &env, QKeyEvent *event);
    virtual void keyRelease(ToolEnvironment &env, QKeyEvent *event);
    // Finishes work the tool has shown over `env`'s document but not painted yet.
    virtual void commit(ToolEnvironment &env);
    // Whether the tool shows work over `env`'s document that commit() would paint into it
    // (placed text, a floating paste): the document is not complete without it.
    virtual bool holdsWork(const ToolEnvironment &) const { return false; }
    virtual QCursor cursor();
    // Whether what the tool paints is kept to the document's selection (a floating paste is not:
    // it lands where the user put it).
    virtual bool paintsInsideSelection() const { return true; }
    // A frame the canvas draws around work in progress over `env`'s document, in image pixels (a
    // floating paste's).
    virtual QRect floatingFrame(const ToolEnvironment &) const { return QRect(); }
    // Whether that frame has handles to drag (a selection being transformed).
    virtual bool frameHasHandles(const ToolEnvironment &) const { return false; }
    // Whether the shapes of selectionShaped get smoothed edges.
    virtual bool selectsAntialiased() const { return false; }

    // How a new shape meets the selection there is: Shift adds, Ctrl takes away.
    enum SelectionCombine
    {
        ReplaceSelection,
        AddToSelection,
        SubtractFromSelection
    };
    static SelectionCombine selectionCombine(Qt::KeyboardModifiers keys);

    // Called as an environment goes away (its view or its document): a tool that keeps it for a
    // drag or for work it shows lets go of it.
    static void forgetEnvironment(const ToolEnvironment *env);
    // The zoom of the view that made the tool current, for the cursor, which shows the brush at
    // its size on the screen.
    void setScale(float scale);

signals:
    void cursorChanged(QCursor cursor);

protected:
    // Lets go of anything kept for `env`; see forgetEnvironment().
    virtual void forget(const ToolEnvironment *) {}

    // The ways a tool reports to its environment: each tells where the change lies in image
    // pixels, so that the canvas redraws and records only that area.
    //
    // reportPainted: `changed` holds every pixel the tool changed (empty when it changed none).
    void reportPainted(ToolEnvironment &env, const QRect &changed);
    void reportPainted(ToolEnvironment &env, const QRegion &changed);
    // The buffer's image, with its changedRegion(): every pixel that is not transparent in the new
    // overlay or was not in the one shown before.
    void reportOverlaid(ToolEnvironment &env, const OverlayBuffer &overlay,
                        QPainter::CompositionMode mode);

    float scale = 1.0f;
};
