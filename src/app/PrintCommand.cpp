/*
 * Runs the printer dialog for the window's print action and hands the accepted printer, with the
 * canvas's image, to ImagePrinter, showing an error if that returns false.
 */
#include "WindowCommands.h"

#include "CommandContext.h"
#include "ImagePrinter.h"
#include "PaintWidget.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// Prints the active document, or an empty page without one, after the printer dialog.
class PrintCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(PrintCommand)
public:
    PrintCommand() : Command("actionPrint", Needs()) {}

    void run(const CommandContext &context) override
    {
        QPrinter printer(QPrinter::ScreenResolution);
        QPrintDialog dialog(&printer, context.dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The command declares no needs, so the canvas may be null here; a null QImage then takes
        // the place of its image.
        if (!ImagePrinter::print(&printer, context.canvas ? context.canvas->image() : QImage()))
            context.showError(tr("Unable to print: the printer could not be opened."));
    }
};
} // namespace

std::unique_ptr<Command> WindowCommands::printCommand()
{
    return std::make_unique<PrintCommand>();
}
