#pragma once

#include "Tool.h"

class PaintBrushTool : public Tool
{
public:
    explicit PaintBrushTool(QObject *parent = nullptr);
};
