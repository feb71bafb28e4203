/*
 * Declares the single access point to the shared tools: callers go through instance() and ask it
 * for a tool by type. The tool classes are only declared here, so code that calls a tool or passes
 * it on as a Tool must include that tool's own header.
 */
#pragma once

#include <QObject>

class BlurTool;
class ColourPickerTool;
class LineTool;
class MagicWandTool;
class PaintBrushAdvTool;
class PaintBrushTool;
class PaintBucketTool;
class PointerTool;
class SprayCanTool;
class StampTool;
class TextTool;
struct ToolManagerPrivate;

// Holds the one instance of each tool for the whole program; never destroyed.
class ToolManager : public QObject
{
    Q_OBJECT
public:
    static ToolManager *instance();

    ColourPickerTool *colourPickerTool() const;
    PaintBrushTool *paintBrushTool() const;
    PaintBrushAdvTool *paintBrushAdvTool() const;
    PaintBucketTool *paintBucketTool() const;
    PointerTool *pointerTool() const;
    TextTool *textTool() const;
    SprayCanTool *sprayCanTool() const;
    LineTool *lineTool() const;
    MagicWandTool *magicWandTool() const;
    StampTool *stampTool() const;
    BlurTool *blurTool() const;

private:
    // Private, so that instance() is the way to get a manager.
    ToolManager();
    ~ToolManager() override;

    ToolManagerPrivate *d;
};
