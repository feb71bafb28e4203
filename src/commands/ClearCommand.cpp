/*
 * Clears by handing applyToImage a work that returns a new image of the same size in a single
 * colour. The work knows nothing of the selection; the command's flags ask for one.
 */
#include "BuiltinCommands.h"

#include "ClearCommand.h"
#include "Document.h"

#include <QCoreApplication>

ClearCommand::ClearCommand(const char *actionName)
    : Command(actionName, NeedsSelection | NeedsIdleDocument)
{
}

void ClearCommand::clear(const CommandContext &context)
{
    // An image without alpha cannot hold transparency; it gets the secondary colour, as an eraser
    // on paper shows the paper.
    const QColor colour = context.secondaryColour.isValid() ? context.secondaryColour : Qt::white;
    // The colour is captured by value because the work may run on the worker, after this
    // function's locals are gone.
    context.applyToImage(QCoreApplication::translate("MainWindow", "Clear"),
                         [colour](const QImage &image, OperationProgress &) {
                             // The new image's pixels are uninitialised until the fill below.
                             QImage cleared(image.size(), image.hasAlphaChannel()
                                                              ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
                             // An empty size or a failed allocation gives a null image, which is
                             // returned unfilled.
                             if (!cleared.isNull())
                                 cleared.fill(image.hasAlphaChannel() ? QColor(Qt::transparent)
                                                                      : colour);
                             return cleared;
                         });
}

void ClearCommand::run(const CommandContext &context)
{
    clear(context);
}

std::unique_ptr<Command> BuiltinCommands::clearCommand()
{
    return std::make_unique<ClearCommand>("actionClear");
}
