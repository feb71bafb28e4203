#pragma once

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class ColorBoxWidget;
class CommandContext;
class QWidget;

// Answers what the tools ask of the program, always for the active document: picked colours go
// to the colour box, fills and crops become history steps, copies go to the clipboard, texts are
// edited in the text dialog, the wand's outline comes from the region search.
class ToolServices : public QObject
{
    Q_OBJECT
public:
    using ContextSource = std::function<CommandContext()>;
    ToolServices(ColorBoxWidget *colorBox, ContextSource contextSource, QWidget *dialogParent,
                 QObject *parent = nullptr);

private:
    void pickColor(QPoint point, bool primary);
    void floodFill(QPoint point, bool primary);
    void selectColorRegion(QPoint point, int tolerance, bool matchAll);
    void crop(QRect rect);
    void copy();
    void paste();
    void editText(const QString &text, const QFont &font);

    ColorBoxWidget *colorBox;
    ContextSource contextSource;
    QWidget *dialogParent;
};
