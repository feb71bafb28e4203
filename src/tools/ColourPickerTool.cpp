#include "ColourPickerTool.h"

ColourPickerTool::ColourPickerTool(QObject *parent) : Tool(parent) {}
