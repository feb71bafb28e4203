#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class ColorBoxWidget;
class QBoxLayout;
class QToolButton;
class QWidget;
class Tool;

// The tool palette: rows of {button, tool, settings panel, what the panel pushes into the tool}.
// A click on a row's button checks it alone, shows its panel alone, pushes the panel's values
// and makes its tool the current one. The painting tools follow the colour box.
class ToolPalette : public QObject
{
    Q_OBJECT
public:
    // Panels go into `settingsLayout`; the colours come from `colorBox`.
    ToolPalette(QBoxLayout *settingsLayout, ColorBoxWidget *colorBox, QObject *parent = nullptr);

    // The editor's tools, with the buttons of that name among the children of `buttonOwner`.
    void addEditorTools(QWidget *buttonOwner);

    // A row without a settings panel.
    void addRow(QToolButton *button, const QString &name, Tool *tool);
    // A row whose panel is shown while its tool is current. Every change of the panel reaches the
    // tool through `push`; with `pushOnSelect` also each click on the button.
    template <class Panel, class ToolType>
    Panel *addRow(QToolButton *button, const QString &name, ToolType *tool,
                  void (*push)(const Panel &panel, ToolType &tool), bool pushOnSelect = true);
    // The tool starts with the colour box's colours and follows every later choice.
    template <class ToolType> void takeColours(ToolType *tool);

    // What a click on the row's button does.
    void select(QToolButton *button);
    // The same for the row of `tool`.
    void select(const Tool *tool);
    // Makes a tool current that has no row (the text tool), with every button unchecked.
    void selectTool(Tool *tool, const QString &name);
    // Unchecks every button and hides every panel.
    void clear();

    Tool *currentTool() const { return current; }
    // The colour box whose primary and secondary colours the tools use.
    ColorBoxWidget *colours() const { return colorBox; }
    QColor primaryColor() const;
    QString currentName() const { return currentToolName; }

signals:
    void toolSelected(Tool *tool);

private:
    struct Row
    {
        QToolButton *button;
        QString name;
        Tool *tool;
        QWidget *panel;
        std::function<void()> push;
        bool pushOnSelect;
    };
    void addPanelRow(const Row &row);

    QBoxLayout *settingsLayout;
    ColorBoxWidget *colorBox;
    QVector<Row> rows;
    Tool *current = nullptr;
    QString currentToolName;
};

#include "ColorBoxWidget.h"

#include <QBoxLayout>

template <class Panel, class ToolType>
Panel *ToolPalette::addRow(QToolButton *button, const QString &name, ToolType *tool,
                           void (*push)(const Panel &panel, ToolType &tool), bool pushOnSelect)
{
    auto *panel = new Panel;
    // The dock's own layout only takes its one content widget, so panels go into the content's,
    // inside a scroll area, which only a window below its least height needs. Small margins let
    // the tallest panel show whole at that height.
    if (QLayout *layout = panel->layout()) {
        layout->setContentsMargins(6, 2, 6, 2);
        layout->setSpacing(2);
    }
    // Above the stretch at the end: the settings start under the palette.
    settingsLayout->insertWidget(settingsLayout->count() - 1, panel);
    panel->hide();
    const auto pushValues = [panel, tool, push] { push(*panel, *tool); };
    connect(panel, &Panel::settingsChanged, this, pushValues);
    addPanelRow({button, name, tool, panel, pushValues, pushOnSelect});
    return panel;
}

template <class ToolType> void ToolPalette::takeColours(ToolType *tool)
{
    tool->setPrimaryColor(colorBox->primaryColor());
    tool->setSecondaryColor(colorBox->secondaryColor());
    connect(colorBox, &ColorBoxWidget::primaryColorChanged, tool, &ToolType::setPrimaryColor);
    connect(colorBox, &ColorBoxWidget::secondaryColorChanged, tool, &ToolType::setSecondaryColor);
}
