#pragma once

#include "Tool.h"

class PointerTool : public Tool
{
public:
    explicit PointerTool(QObject *parent = nullptr);
};
