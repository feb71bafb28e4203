#pragma once

#include "Tool.h"

class PaintBrushAdvTool : public Tool
{
public:
    explicit PaintBrushAdvTool(QObject *parent = nullptr);
};
