#pragma once

#include "Tool.h"

class BlurTool : public Tool
{
public:
    explicit BlurTool(QObject *parent = nullptr);
};
