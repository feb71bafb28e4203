#include "BlurTool.h"

BlurTool::BlurTool(QObject *parent) : Tool(parent) {}
