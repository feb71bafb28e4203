#pragma once

#include "Tool.h"

#include <QFont>
#include <QString>

struct TextToolPrivate;

// Places a text as a floating grey box that can be dragged, edited by a click and is painted into
// the document, in black, by a click outside the box or when the canvas changes its tool.
class TextTool : public Tool
{
    Q_OBJECT
public:
    explicit TextTool(QObject *parent = nullptr);
    ~TextTool() override;

    // Places `text` at the top-left corner, or replaces the placed text where it lies, wrapped at
    // the box's current width. An empty text places nothing and removes a placed one.
    void setText(const QString &text, const QFont &font);
    // The colour the text is painted in when it is put into the image; black until set.
    void setColor(const QColor &color);
    QColor color() const;

    void mousePress(const QPoint &point, Qt::MouseButton button) override;
    void mouseMove(const QPoint &point) override;
    void mouseRelease(const QPoint &point) override;
    void commit() override;
    bool holdsWork() const override;

    // Where the placed text lies in image coordinates; a null rectangle when nothing is placed.
    QRect textRect() const;
    bool isPlaced() const;

signals:
    void editText(QString text, QFont font);

private:
    void drawPreview();
    void paintText();

    TextToolPrivate *d;
};
