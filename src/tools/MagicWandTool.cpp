#include "MagicWandTool.h"

MagicWandTool::MagicWandTool(QObject *parent) : Tool(parent) {}
