#include "PaintBucketTool.h"

PaintBucketTool::PaintBucketTool(QObject *parent) : Tool(parent) {}
