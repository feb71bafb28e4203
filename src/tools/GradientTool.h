#pragma once

#include "OverlayBuffer.h"
#include "Tool.h"

#include <QColor>

// Fills the image with a linear gradient from the primary to the secondary colour along one
// drag: the drag shows its direction as a line, the release fills. Esc cancels the drag, or the
// gradient before one began. Either way the tool says it is done, for whoever chose it to give
// the canvas its previous tool back.
class GradientTool : public Tool
{
    Q_OBJECT
public:
    explicit GradientTool(QObject *parent = nullptr);

    void setColours(const QColor &from, const QColor &to);

    void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button) override;
    void mouseMove(ToolEnvironment &env, const QPoint &point) override;
    void mouseRelease(ToolEnvironment &env, const QPoint &point) override;
    void keyPress(ToolEnvironment &env, QKeyEvent *event) override;
    QCursor cursor() override;

    // The gradient of `from` to `to` painted over the whole of `image`: pixels on the start's side
    // of the drag take `first`, those beyond its end `last`.
    static void paint(QImage &image, const QPoint &from, const QPoint &to, const QColor &first,
                      const QColor &last);

signals:
    // The gradient was painted, or cancelled.
    void finished();

private:
    void dropPreview(ToolEnvironment &env);

    QColor first = Qt::black;
    QColor last = Qt::white;
    QPoint start;
    QPoint end;
    bool dragging = false;
    OverlayBuffer overlay;
};
