/*
 * Connects the tools' signals to the work they ask for and passes the results to the colour box,
 * the canvas, the clipboard or the tool that asked. The constructor makes the connections once.
 * After that each slot finds its target when its signal arrives, because contextSource is a
 * function called afresh and not a stored document. Slots that use the canvas directly return
 * without effect when the context has none. The tools come from the shared ToolManager, where
 * slots also read settings such as the bucket's tolerance.
 */
#include "ToolServices.h"

#include "BucketFill.h"
#include "ClipboardImage.h"
#include "ColorBoxWidget.h"
#include "ColourPickerTool.h"
#include "CommandContext.h"
#include "FloodFill.h"
#include "MagicWandTool.h"
#include "PaintBucketTool.h"
#include "PaintWidget.h"
#include "PointerTool.h"
#include "SelectionMask.h"
#include "TextTool.h"
#include "ToolManager.h"
#include "textDialog.h"

#include <QApplication>
#include <QClipboard>

ToolServices::ToolServices(ColorBoxWidget *colours, ContextSource source, QWidget *parentWidget,
                           QObject *parent)
    : QObject(parent), colorBox(colours), contextSource(std::move(source)),
      dialogParent(parentWidget)
{
    const ToolManager *tools = ToolManager::instance();
    // The lambdas fold each pair of signals into one method with a flag, true for the primary
    // colour and false for the secondary. Passing this as the context ends the connections with
    // this object, so no lambda runs on a destroyed one.
    connect(tools->colourPickerTool(), &ColourPickerTool::pickPrimaryColor, this,
            [this](QPoint point) { pickColor(point, true); });
    connect(tools->colourPickerTool(), &ColourPickerTool::pickSecondaryColor, this,
            [this](QPoint point) { pickColor(point, false); });
    connect(tools->paintBucketTool(), &PaintBucketTool::floodFillPrimaryColor, this,
            [this](QPoint point) { floodFill(point, true); });
    connect(tools->paintBucketTool(), &PaintBucketTool::floodFillSecondaryColor, this,
            [this](QPoint point) { floodFill(point, false); });
    connect(tools->pointerTool(), &PointerTool::crop, this, &ToolServices::crop);
    connect(tools->pointerTool(), &PointerTool::copy, this, &ToolServices::copy);
    connect(tools->pointerTool(), &PointerTool::paste, this, &ToolServices::paste);
    connect(tools->textTool(), &TextTool::editText, this, &ToolServices::editText);
    // Direct: the outline must be back in the tool when its emit returns.
    connect(tools->magicWandTool(), &MagicWandTool::selectPrimaryColor, this,
            &ToolServices::selectColorRegion, Qt::DirectConnection);
}

void ToolServices::pickColor(QPoint point, bool primary)
{
    const PaintWidget *canvas = contextSource().canvas;
    if (!canvas)
        return;
    const QImage image = canvas->image();
    // The point may lie outside the picture, and QImage::pixel() needs a valid position.
    if (!image.valid(point))
        return;
    // A QColor built from a QRgb ignores the alpha: a half-transparent pixel 0x80ff0000 is picked
    // as opaque red.
    const QColor color(image.pixel(point));
    if (primary)
        colorBox->setPrimaryColor(color);
    else
        colorBox->setSecondaryColor(color);
}

void ToolServices::floodFill(QPoint point, bool primary)
{
    const QColor color = primary ? colorBox->primaryColor() : colorBox->secondaryColor();
    const int tolerance = ToolManager::instance()->paintBucketTool()->tolerance();
    BucketFill::fill(contextSource(), tr("Fill"), point, color, tolerance);
}

void ToolServices::selectColorRegion(QPoint point, int tolerance, bool matchAll)
{
    PaintWidget *canvas = contextSource().canvas;
    if (!canvas)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QImage image = canvas->image();
    SelectionMask region(FloodFill::regionMask(image, point, tolerance, matchAll));
    QApplication::restoreOverrideCursor();
    // Smoothing comes before the region is handed to the canvas, so it touches the new region
    // alone.
    if (ToolManager::instance()->pointerTool()->antialiased())
        region = region.smoothed();
    const MagicWandTool *wand = ToolManager::instance()->magicWandTool();
    canvas->combineSelection(region, SelectionMask::Combine(wand->selectionCombine()));
}

void ToolServices::crop(QRect rect)
{
    PaintWidget *canvas = contextSource().canvas;
    // On a busy canvas the crop is dropped, not queued for later.
    if (!canvas || canvas->isBusy())
        return;
    const QImage cropped = PointerTool::cropped(canvas->image(), rect);
    // A null result means there is nothing to show, so the canvas keeps its image.
    if (!cropped.isNull())
        canvas->setImage(cropped, SelectionMask());
}

void ToolServices::copy()
{
    if (const PaintWidget *canvas = contextSource().canvas)
        QGuiApplication::clipboard()->setImage(canvas->image(), QClipboard::Clipboard);
}

void ToolServices::paste()
{
    const CommandContext context = contextSource();
    if (!context.canvas)
        return;
    ClipboardImage::forPaste(context, [](const QImage &image) {
        ToolManager::instance()->pointerTool()->setPastedImage(image);
    });
}

void ToolServices::editText(const QString &text, const QFont &font)
{
    TextTool *tool = ToolManager::instance()->textTool();
    textDialog dialog(dialogParent);
    dialog.setTextAndFont(text, font);
    dialog.setColor(tool->color());
    // exec() blocks until the dialog closes; cancelling leaves the tool's text, font and colour
    // untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    tool->setColor(dialog.color());
    tool->setText(dialog.text(), dialog.selectedFont());
}
