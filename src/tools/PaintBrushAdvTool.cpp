#include "PaintBrushAdvTool.h"

PaintBrushAdvTool::PaintBrushAdvTool(QObject *parent) : Tool(parent) {}
