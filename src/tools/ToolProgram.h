#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>

class ToolEnvironment;

// What the program around a document's views lends the tools: its colours, the fill that runs as
// long work, the clipboard's paste and the text dialog. The main window hands one to the views,
// whose tool environments pass these calls on.
class ToolProgram
{
public:
    virtual ~ToolProgram();

    virtual QColor primaryColor() const = 0;
    virtual QColor secondaryColor() const = 0;
    virtual void setPrimaryColor(const QColor &color) = 0;
    virtual void setSecondaryColor(const QColor &color) = 0;
    // See ToolEnvironment::fill(), paste() and editText(); `env` is the event's.
    virtual void fill(ToolEnvironment &env, const QPoint &point, const QColor &color,
                      int tolerance) = 0;
    virtual void paste(ToolEnvironment &env) = 0;
    virtual bool editText(QString *text, QFont *font, QColor *color) = 0;
};
