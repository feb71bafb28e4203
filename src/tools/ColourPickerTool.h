#pragma once

#include "Tool.h"

class ColourPickerTool : public Tool
{
public:
    explicit ColourPickerTool(QObject *parent = nullptr);
};
