#pragma once

#include "Tool.h"

class TextTool : public Tool
{
public:
    explicit TextTool(QObject *parent = nullptr);
};
