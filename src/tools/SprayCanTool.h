#pragma once

#include "Tool.h"

class SprayCanTool : public Tool
{
public:
    explicit SprayCanTool(QObject *parent = nullptr);
};
