#pragma once

#include "Tool.h"

#include <QFont>
#include <QString>

struct TextToolPrivate;

// Places a text as a floating grey box that can be dragged, edited by a click (the environment
// asks the user) and is painted into the document by a click outside the box or when the canvas
// changes its tool.
class TextTool : public Tool
{
    Q_OBJECT
public:
    explicit TextTool(QObject *parent = nullptr);
    ~TextTool() override;

    // Places `text` at the top-left corner, or replaces the placed text where it lies, wrapped at
    // the box's current width. An empty text places nothing and removes a placed one.
    void setText(ToolEnvironment &env, const QString &text, const QFont &font);
    // The colour the text is painted in when it is put into the image; black until set.
    void setColor(const QColor &color);
    QColor color() const;

    void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button) override;
    void mouseMove(ToolEnvironment &env, const QPoint &point) override;
    void mouseRelease(ToolEnvironment &env, const QPoint &point) override;
    void commit(ToolEnvironment &env) override;
    bool holdsWork(const ToolEnvironment &env) const override;

    // Where the placed text lies in image coordinates; a null rectangle when nothing is placed.
    QRect textRect() const;
    bool isPlaced() const;

protected:
    void forget(const ToolEnvironment *env) override;

private:
    void drawPreview(ToolEnvironment &env);
    void paintText(ToolEnvironment &env);

    TextToolPrivate *d;
};
