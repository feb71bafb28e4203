#include "LineTool.h"

LineTool::LineTool(QObject *parent) : Tool(parent) {}
