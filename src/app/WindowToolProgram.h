#pragma once

#include "ToolProgram.h"

#include <QCoreApplication>

#include <functional>

class ColorBoxWidget;
class CommandContext;
class QWidget;

// What the main window lends the tools, always for the active document: the colour box's
// colours, the bucket's fill as a history step, the clipboard's paste and the text dialog.
class WindowToolProgram : public ToolProgram
{
    Q_DECLARE_TR_FUNCTIONS(WindowToolProgram)
public:
    using ContextSource = std::function<CommandContext()>;
    WindowToolProgram(ColorBoxWidget *colorBox, ContextSource contextSource, QWidget *dialogParent);

    QColor primaryColor() const override;
    QColor secondaryColor() const override;
    void setPrimaryColor(const QColor &color) override;
    void setSecondaryColor(const QColor &color) override;
    void fill(ToolEnvironment &env, const QPoint &point, const QColor &color,
              int tolerance) override;
    void paste(ToolEnvironment &env) override;
    bool editText(QString *text, QFont *font, QColor *color) override;

private:
    ColorBoxWidget *colorBox;
    ContextSource contextSource;
    QWidget *dialogParent;
};
