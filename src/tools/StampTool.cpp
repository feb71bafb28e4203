#include "StampTool.h"

StampTool::StampTool(QObject *parent) : Tool(parent) {}
