/*
 * Asks for the notice in a dialog, then hands applyToImage a function that draws it on the image.
 * The settings are copied into locals and captured by value, so the work does not depend on the
 * dialog, which is gone once run returns.
 */
#include "BuiltinCommands.h"

#include "CopyrightDialog.h"
#include "CopyrightNotice.h"

#include <QDate>

namespace {
// Signs the image with a copyright notice in a corner, kept in the file's metadata as well.
class CopyrightCommand : public Command
{
public:
    CopyrightCommand() : Command("actionCopyright", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        CopyrightDialog dialog(context.copyrightName, QDate::currentDate().year(),
                               context.dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The callback is optional, hence the test. A cancelled dialog has already returned, so
        // only an accepted name is remembered.
        if (context.rememberCopyrightName)
            context.rememberCopyrightName(dialog.name());
        const QString text = dialog.text();
        // The bound keeps the cast within 0 to 3: an index of -1 would become corner 0.
        const auto corner = CopyrightNotice::Corner(qBound(0, dialog.corner(), 3));
        const int size = dialog.pixelSize();
        const double opacity = dialog.opacity();
        const QColor colour = context.primaryColour;
        context.applyToImage(
            ImageOperationCommand::title(context, actionName()),
            [text, corner, size, opacity, colour](const QImage &image, OperationProgress &) {
                return CopyrightNotice::signedImage(image, text, corner, size, opacity, colour);
            });
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::copyrightCommand()
{
    return std::make_unique<CopyrightCommand>();
}
