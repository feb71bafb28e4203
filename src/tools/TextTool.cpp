#include "TextTool.h"

TextTool::TextTool(QObject *parent) : Tool(parent) {}
