#include "PaintBrushTool.h"

PaintBrushTool::PaintBrushTool(QObject *parent) : Tool(parent) {}
