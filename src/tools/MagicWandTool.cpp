#include "MagicWandTool.h"

#include "Document.h"
#include "FloodFill.h"
#include "PointerTool.h"
#include "SelectionMask.h"
#include "ToolManager.h"

#include <QApplication>

struct MagicWandToolPrivate
{
    int tolerance = 0;
    bool matchAll = false;
};

MagicWandTool::MagicWandTool(QObject *parent) : Tool(parent), d(new MagicWandToolPrivate) {}

MagicWandTool::~MagicWandTool()
{
    delete d;
}

void MagicWandTool::setTolerance(int tolerance)
{
    d->tolerance = tolerance;
}

void MagicWandTool::setMatchAll(bool matchAll)
{
    d->matchAll = matchAll;
}

void MagicWandTool::mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    // The canvas passes on clicks beside the image; there is no colour to select there.
    Document *document = env.document();
    const QImage *target = env.image();
    if (!document || !target || !target->valid(point))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SelectionMask region(FloodFill::regionMask(*target, point, d->tolerance, d->matchAll));
    QApplication::restoreOverrideCursor();
    // Smoothed edges are the pointer's setting, for every selection.
    if (ToolManager::instance()->pointerTool()->antialiased())
        region = region.smoothed();
    // The region becomes the document's selection, whose outline the canvas shows.
    document->combineSelection(region, SelectionMask::Combine(selectionCombine(env.modifiers())));
}

QCursor MagicWandTool::cursor()
{
    return QCursor(Qt::CrossCursor);
}
