#pragma once

#include "Tool.h"

class PaintBucketTool : public Tool
{
public:
    explicit PaintBucketTool(QObject *parent = nullptr);
};
