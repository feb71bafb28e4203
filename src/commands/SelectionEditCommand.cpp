/*
 * Passes the canvas's selection and image size to the stored function and sets the mask it returns
 * as the selection.
 */
#include "SelectionEditCommand.h"

#include "PaintWidget.h"

SelectionEditCommand::SelectionEditCommand(const char *actionName, Needs needs, Edit change)
    : Command(actionName, needs), edit(std::move(change))
{
}

void SelectionEditCommand::run(const CommandContext &context)
{
    PaintWidget *canvas = context.canvas;
    canvas->setSelection(edit(canvas->selection(), canvas->image().size()));
}
