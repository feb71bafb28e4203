/*
 * Fills the palette with the editor's rows and switches between tools. Both kinds of row end in
 * addPanelRow(), which ties the button's click to select(); that clears the palette, shows the
 * row's panel, pushes its values and then emits toolSelected(). The push functions carry values
 * one way, from panel to tool, on each panel change and, for rows that ask for it, on each
 * selection. Colours take a separate path, from the colour box straight to the tools given to
 * takeColours().
 */
#include "ToolPalette.h"

#include "BlurSettingsWidget.h"
#include "BlurTool.h"
#include "ColourPickerTool.h"
#include "LineSettingsWidget.h"
#include "LineTool.h"
#include "MagicWandSettingsWidget.h"
#include "MagicWandTool.h"
#include "PaintBrushAdvSettingsWidget.h"
#include "PaintBrushAdvTool.h"
#include "PaintBrushSettingsWidget.h"
#include "PaintBrushTool.h"
#include "PaintBucketSettingsWidget.h"
#include "PaintBucketTool.h"
#include "PointerTool.h"
#include "SprayCanSettingsWidget.h"
#include "SprayCanTool.h"
#include "StampSettingsWidget.h"
#include "StampTool.h"
#include "ToolManager.h"

#include <QToolButton>

namespace {

// The signature of each push function must match the pointer that the addRow() template takes,
// which deduces the panel type from it. A setting left out here is not carried to the tool by the
// palette.
void pushPaintBrush(const PaintBrushSettingsWidget &panel, PaintBrushTool &tool)
{
    tool.setWidth(panel.brushWidth());
    tool.setAntialias(panel.antialias());
    tool.setCapStyle(panel.capStyle());
}

void pushPaintBrushAdv(const PaintBrushAdvSettingsWidget &panel, PaintBrushAdvTool &tool)
{
    tool.setWidth(panel.brushWidth());
    tool.setBrushPixmap(panel.brushPixmap());
    tool.setPressure(panel.pressure());
    tool.setFade(panel.fade());
    tool.setStep(panel.step());
}

void pushSprayCan(const SprayCanSettingsWidget &panel, SprayCanTool &tool)
{
    tool.setSize(panel.radius());
    tool.setPressure(panel.pressure());
    tool.setDispersion(panel.dispersion());
    tool.setRainbow(panel.rainbow());
}

void pushLine(const LineSettingsWidget &panel, LineTool &tool)
{
    tool.setWidth(panel.lineWidth());
    tool.setOpacity(panel.lineOpacity());
    tool.setAntialias(panel.antialias());
    tool.setStyle(panel.lineStyle());
    tool.setArrowStyle(panel.arrowStyle());
}

void pushMagicWand(const MagicWandSettingsWidget &panel, MagicWandTool &tool)
{
    tool.setTolerance(panel.tolerance());
    tool.setMatchAll(panel.matchAll());
}

void pushPaintBucket(const PaintBucketSettingsWidget &panel, PaintBucketTool &tool)
{
    tool.setTolerance(panel.tolerance());
}

void pushStamp(const StampSettingsWidget &panel, StampTool &tool)
{
    tool.setRadius(panel.radius());
    tool.setPressure(panel.pressure());
    tool.setStep(panel.step());
    tool.setFixed(panel.fixed());
    tool.setPrecise(panel.precise());
    tool.setDiffuse(panel.diffuse());
}

void pushBlur(const BlurSettingsWidget &panel, BlurTool &tool)
{
    tool.setRadius(panel.radius());
    tool.setPressure(panel.pressure());
}

} // namespace

ToolPalette::ToolPalette(QBoxLayout *layout, ColorBoxWidget *colours, QObject *parent)
    : QObject(parent), settingsLayout(layout), colorBox(colours)
{
    // This stretch must stay the last item, because addRow() inserts each panel at count() - 1. In
    // a layout that was empty, the first panel goes in at index 0, the second at 1, and the
    // stretch moves down behind them.
    settingsLayout->addStretch(1);
}

void ToolPalette::addEditorTools(QWidget *buttonOwner)
{
    // findChild() searches the whole subtree and gives null for an unknown name. The tooltip loop
    // skips a null, but a row needs a real button, since clear() dereferences the button of every
    // row.
    const auto button = [buttonOwner](const char *name) {
        return buttonOwner->findChild<QToolButton *>(QLatin1String(name));
    };
    const ToolManager *tools = ToolManager::instance();
    // The panels are created in this order, which is their order in the settings dock.
    addRow(button("toolButtonPaintBrush"), QStringLiteral("paintBrush"), tools->paintBrushTool(),
           pushPaintBrush, false); // every change has already reached the tool
    addRow(button("toolButtonPaintBrushAdv"), QStringLiteral("paintBrushAdv"),
           tools->paintBrushAdvTool(), pushPaintBrushAdv);
    addRow(button("toolButtonSprayCan"), QStringLiteral("sprayCan"), tools->sprayCanTool(),
           pushSprayCan);
    addRow(button("toolButtonLine"), QStringLiteral("line"), tools->lineTool(), pushLine);
    addRow(button("toolButtonWand"), QStringLiteral("wand"), tools->magicWandTool(), pushMagicWand);
    addRow(button("toolButtonStamp"), QStringLiteral("stamp"), tools->stampTool(), pushStamp);
    addRow(button("toolButtonBlur"), QStringLiteral("blur"), tools->blurTool(), pushBlur);
    addRow(button("toolButtonPaintBucket"), QStringLiteral("paintBucket"), tools->paintBucketTool(),
           pushPaintBucket);
    // Without a push function these calls pick the addRow() overload that has no panel.
    addRow(button("toolButtonPointer"), QStringLiteral("pointer"), tools->pointerTool());
    addRow(button("toolButtonDropper"), QStringLiteral("dropper"), tools->colourPickerTool());

    // What each button is, and what the mouse and keys do with it.
    const QList<QPair<const char *, QString>> tips = {
        {"toolButtonPointer", tr("Pointer: drag to select a rectangle, then crop, copy or paste")},
        {"toolButtonDropper",
         tr("Colour picker: click takes the primary colour, right-click the secondary")},
        {"toolButtonWand", tr("Magic wand: click selects the area of similar colour")},
        {"toolButtonLine",
         tr("Line: drag to draw a straight line; the right button draws in the secondary colour")},
        {"toolButtonPaintBucket",
         tr("Paint bucket: click fills the area with the primary colour, right-click with the "
            "secondary")},
        {"toolButtonSprayCan",
         tr("Spray can: hold the button down to spray; the right button sprays the secondary "
            "colour")},
        {"toolButtonPaintBrush",
         tr("Paint brush: drag to paint; the right button paints in the secondary colour")},
        {"toolButtonPaintBrushAdv",
         tr("Textured brush: drag to paint with the brush's texture; the right button paints in "
            "the secondary colour")},
        {"toolButtonStamp", tr("Clone stamp: Ctrl+click sets the source, then paint to copy it")},
        {"toolButtonBlur", tr("Blur brush: drag over the image to soften it")}};
    for (const auto &[name, tip] : tips)
        if (QToolButton *each = button(name))
            each->setToolTip(tip);

    // Each call copies the colours of the moment before it connects, since the signals tell only
    // of later changes.
    takeColours(tools->paintBrushTool());
    takeColours(tools->paintBrushAdvTool());
    takeColours(tools->sprayCanTool());
    takeColours(tools->lineTool());
}

QColor ToolPalette::primaryColor() const
{
    return colorBox->primaryColor();
}

void ToolPalette::addRow(QToolButton *button, const QString &name, Tool *tool)
{
    // The empty function is never called: select() pushes only for a row with a panel.
    addPanelRow({button, name, tool, nullptr, {}, false});
}

void ToolPalette::addPanelRow(const Row &row)
{
    rows.append(row);
    QToolButton *button = row.button;
    // The lambda keeps the button, not the row, because rows may move when the vector grows.
    // Setting the check mark in select() emits no clicked(), so it does not start another
    // selection.
    connect(button, &QToolButton::clicked, this, [this, button] { select(button); });
}

void ToolPalette::clear()
{
    // The current tool and its name stay as they are; select() and selectTool() set both
    // afterwards.
    for (const Row &row : qAsConst(rows)) {
        row.button->setChecked(false);
        if (row.panel)
            row.panel->hide();
    }
}

void ToolPalette::select(QToolButton *button)
{
    for (const Row &row : qAsConst(rows)) {
        if (row.button != button)
            continue;
        clear();
        currentToolName = row.name;
        // The click itself may have toggled a checkable button off, so the mark is set again after
        // the clear.
        button->setChecked(true);
        if (row.panel) {
            row.panel->show();
            if (row.pushOnSelect)
                row.push();
        }
        // The tool has its values by now, and current is set before the signal, so a slot that
        // asks the palette sees the new state. The signal comes even when the tool was current
        // already.
        current = row.tool;
        emit toolSelected(row.tool);
        return;
    }
}

void ToolPalette::select(const Tool *tool)
{
    // A tool without a row, such as the text tool, changes nothing here; selectTool() is for
    // those.
    for (const Row &row : qAsConst(rows))
        if (row.tool == tool) {
            select(row.button);
            return;
        }
}

void ToolPalette::selectTool(Tool *tool, const QString &name)
{
    clear();
    currentToolName = name;
    current = tool;
    emit toolSelected(tool);
}
