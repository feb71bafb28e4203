// Links only the rooms below the application: a document with a tool, and an image operation.
// That this program builds at all is the check that canvas, tools and imageops need nothing of
// app or commands.

#include "MagickBridge.h"
#include "PaintWidget.h"
#include "PointerTool.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    PaintWidget canvas(QSize(8, 6));
    PointerTool tool;
    canvas.setTool(&tool);
    const QImage turned = MagickBridge::instance()->rotateClockwise(canvas.image());
    canvas.setTool(nullptr);
    return turned.size() == QSize(6, 8) ? 0 : 1;
}
