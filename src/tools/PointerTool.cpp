#include "PointerTool.h"

PointerTool::PointerTool(QObject *parent) : Tool(parent) {}
