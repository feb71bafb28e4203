#pragma once

#include "Tool.h"

class LineTool : public Tool
{
public:
    explicit LineTool(QObject *parent = nullptr);
};
