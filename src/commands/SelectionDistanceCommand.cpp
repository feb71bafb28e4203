/*
 * Asks for a distance, then replaces the canvas's selection with an expanded or contracted one.
 * The flag set at construction picks both the dialog's title and the mask operation.
 */
#include "SelectionDistanceCommand.h"

#include "CommandContext.h"
#include "PaintWidget.h"

#include <QApplication>
#include <QInputDialog>

SelectionDistanceCommand::SelectionDistanceCommand(const char *actionName, bool expand)
    : Command(actionName, NeedsSelection), expanding(expand)
{
}

void SelectionDistanceCommand::run(const CommandContext &context)
{
    const QString title = expanding ? QApplication::translate("MainWindow", "Expand Selection")
                                    : QApplication::translate("MainWindow", "Contract Selection");
    bool ok = false;
    // The dialog keeps the distance between 1 and 10000, so neither mask operation gets zero or a
    // negative number.
    const int pixels =
        QInputDialog::getInt(context.dialogParent, title,
                             QApplication::translate("MainWindow", "Pixels:"), 1, 1, 10000, 1, &ok);
    if (!ok || !context.canvas)
        return;
    PaintWidget *canvas = context.canvas;
    // Override cursors stack, so this one needs its matching restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SelectionMask changed =
        expanding ? canvas->selection().expanded(pixels) : canvas->selection().contracted(pixels);
    QApplication::restoreOverrideCursor();
    canvas->setSelection(changed);
}
