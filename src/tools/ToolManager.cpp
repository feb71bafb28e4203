/*
 * Creates the shared tools together on the first call of instance() and hands out the same
 * pointers from then on. The tools are held in ToolManagerPrivate, so their headers are needed
 * here and not by users of the manager's header. The accessors just read a pointer set at
 * construction, so none of them creates a tool or returns null.
 */
#include "ToolManager.h"

#include "BlurTool.h"
#include "ColourPickerTool.h"
#include "LineTool.h"
#include "MagicWandTool.h"
#include "PaintBrushAdvTool.h"
#include "PaintBrushTool.h"
#include "PaintBucketTool.h"
#include "PointerTool.h"
#include "SprayCanTool.h"
#include "StampTool.h"
#include "TextTool.h"

// The initialisers run in declaration order, and each tool's base constructor adds it to the list
// that Tool::releasePaintDevice() walks. None is given a parent here.
struct ToolManagerPrivate
{
    ColourPickerTool *colourPicker = new ColourPickerTool;
    PaintBrushTool *paintBrush = new PaintBrushTool;
    PaintBrushAdvTool *paintBrushAdv = new PaintBrushAdvTool;
    PaintBucketTool *paintBucket = new PaintBucketTool;
    PointerTool *pointer = new PointerTool;
    TextTool *text = new TextTool;
    SprayCanTool *sprayCan = new SprayCanTool;
    LineTool *line = new LineTool;
    MagicWandTool *magicWand = new MagicWandTool;
    StampTool *stamp = new StampTool;
    BlurTool *blur = new BlurTool;
};

ToolManager::ToolManager() : d(new ToolManagerPrivate) {}

ToolManager::~ToolManager()
{
    delete d;
}

ToolManager *ToolManager::instance()
{
    // The static is initialised once, on the first call, even if threads race for it.
    static ToolManager *manager = new ToolManager;
    return manager;
}

ColourPickerTool *ToolManager::colourPickerTool() const
{
    return d->colourPicker;
}
PaintBrushTool *ToolManager::paintBrushTool() const
{
    return d->paintBrush;
}
PaintBrushAdvTool *ToolManager::paintBrushAdvTool() const
{
    return d->paintBrushAdv;
}
PaintBucketTool *ToolManager::paintBucketTool() const
{
    return d->paintBucket;
}
PointerTool *ToolManager::pointerTool() const
{
    return d->pointer;
}
TextTool *ToolManager::textTool() const
{
    return d->text;
}
SprayCanTool *ToolManager::sprayCanTool() const
{
    return d->sprayCan;
}
LineTool *ToolManager::lineTool() const
{
    return d->line;
}
MagicWandTool *ToolManager::magicWandTool() const
{
    return d->magicWand;
}
StampTool *ToolManager::stampTool() const
{
    return d->stamp;
}
BlurTool *ToolManager::blurTool() const
{
    return d->blur;
}
