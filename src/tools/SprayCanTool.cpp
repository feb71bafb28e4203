#include "SprayCanTool.h"

SprayCanTool::SprayCanTool(QObject *parent) : Tool(parent) {}
