#pragma once

#include "Tool.h"

class StampTool : public Tool
{
public:
    explicit StampTool(QObject *parent = nullptr);
};
