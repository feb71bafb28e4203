#include "BuiltinCommands.h"

#include "Document.h"
#include "ImagePropertiesDialog.h"

#include <cmath>

namespace {
constexpr double metresPerInch = 0.0254;

// Shows the document's properties; a changed resolution is kept in the document as one step, and
// written by the formats that store one.
class ImagePropertiesCommand : public Command
{
public:
    ImagePropertiesCommand() : Command("actionImage_properties", NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        const QImage image = context.document->image();
        ImagePropertiesDialog dialog(image, context.documentPath, context.documentExif,
                                     context.dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const double before = ImagePropertiesDialog::pixelsPerInchOf(image);
        const double after = dialog.pixelsPerInch();
        if (std::abs(after - before) < 0.005)
            return;
        QImage changed = image;
        const int perMetre = int(std::lround(after / metresPerInch));
        changed.setDotsPerMeterX(perMetre);
        changed.setDotsPerMeterY(perMetre);
        context.document->setImage(changed);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::imagePropertiesCommand()
{
    return std::make_unique<ImagePropertiesCommand>();
}
