#include "WindowCommands.h"

#include "CommandContext.h"
#include "NewDialog.h"
#include "Settings.h"

namespace {
// A new Untitled document of the size, background and resolution chosen, the dialog starting
// from the preferences.
class NewDocumentCommand : public Command
{
public:
    NewDocumentCommand() : Command("actionNew", Needs()) {}

    void run(const CommandContext &context) override
    {
        const Settings *settings = Settings::instance();
        NewDialog dialog(settings->maximumImageSide(), context.dialogParent);
        dialog.setImageSize(settings->newImageSize());
        if (dialog.exec() != QDialog::Accepted || !context.addDocument)
            return;
        // An image needs at least one pixel each way.
        const QSize size = dialog.imageSize();
        if (size.isEmpty())
            return;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(settings->newImageTransparent() ? Qt::transparent : Qt::white);
        const int dotsPerMeter = qRound(settings->newImageResolution() / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        context.addDocument(image);
    }
};
} // namespace

std::unique_ptr<Command> WindowCommands::newDocumentCommand()
{
    return std::make_unique<NewDocumentCommand>();
}
