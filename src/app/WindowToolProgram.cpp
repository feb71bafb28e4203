/*
 * Lends the tools the colour box, the bucket fill, the clipboard and the text dialog through one
 * interface. Colour calls pass straight to the colour box. fill() and paste() ask contextSource
 * for the current context on each call and go on only if its document is the one the calling tool
 * works in.
 */
#include "WindowToolProgram.h"

#include "BucketFill.h"
#include "ClipboardImage.h"
#include "ColorBoxWidget.h"
#include "CommandContext.h"
#include "PaintWidget.h"
#include "PointerTool.h"
#include "ToolManager.h"
#include "textDialog.h"

#include <QPointer>

WindowToolProgram::WindowToolProgram(ColorBoxWidget *colours, ContextSource source,
                                     QWidget *parentWidget)
    : colorBox(colours), contextSource(std::move(source)), dialogParent(parentWidget)
{
}

QColor WindowToolProgram::primaryColor() const
{
    return colorBox->primaryColor();
}

QColor WindowToolProgram::secondaryColor() const
{
    return colorBox->secondaryColor();
}

void WindowToolProgram::setPrimaryColor(const QColor &color)
{
    colorBox->setPrimaryColor(color);
}

void WindowToolProgram::setSecondaryColor(const QColor &color)
{
    colorBox->setSecondaryColor(color);
}

void WindowToolProgram::fill(ToolEnvironment &env, const QPoint &point, const QColor &color,
                             int tolerance)
{
    const CommandContext context = contextSource();
    // The fill runs as the active document's work; a click reaches only the active view.
    if (context.document == env.document())
        BucketFill::fill(context, tr("Fill"), point, color, tolerance);
}

void WindowToolProgram::paste(ToolEnvironment &env)
{
    const CommandContext context = contextSource();
    if (!context.canvas || context.document != env.document())
        return;
    // The image is delivered through a callback, so the canvas is held by a guarded pointer:
    // should it be destroyed first, the image is dropped.
    const QPointer<PaintWidget> canvas = context.canvas;
    ClipboardImage::forPaste(context, [canvas](const QImage &image) {
        if (canvas)
            ToolManager::instance()->pointerTool()->setPastedImage(canvas->toolEnvironment(),
                                                                   image);
    });
}

// The three pointers carry values in and out and must not be null. They are written only after the
// dialog is accepted, so on false the caller's values are unchanged.
bool WindowToolProgram::editText(QString *text, QFont *font, QColor *color)
{
    textDialog dialog(dialogParent);
    dialog.setTextAndFont(*text, *font);
    dialog.setColor(*color);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *text = dialog.text();
    *font = dialog.selectedFont();
    *color = dialog.color();
    return true;
}
