#pragma once

#include "Tool.h"

class MagicWandTool : public Tool
{
public:
    explicit MagicWandTool(QObject *parent = nullptr);
};
