#include "WindowCommands.h"

#include "CommandContext.h"
#include "PaintWidget.h"
#include "WallpaperSetter.h"

#include <QCoreApplication>
#include <QDBusConnection>

namespace {
// Asks the desktop to show the document as its wallpaper; the answer comes later, so the setter
// lives with the window until it tells how it went.
class SetWallpaperCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(SetWallpaperCommand)
public:
    SetWallpaperCommand() : Command("actionSet_wallpaper", NeedsDocument) {}

    void run(const CommandContext &context) override
    {
        auto *setter = new WallpaperSetter(QDBusConnection::sessionBus(), context.dialogParent);
        QObject::connect(setter, &WallpaperSetter::finished, setter,
                         [context, setter](bool ok, bool cancelled, const QString &message) {
                             setter->deleteLater();
                             if (!ok)
                                 context.showError(message);
                             else if (!cancelled && context.showNote)
                                 context.showNote(tr("The image is the wallpaper now."));
                         });
        setter->set(context.canvas->image());
    }
};
} // namespace

std::unique_ptr<Command> WindowCommands::setWallpaperCommand()
{
    return std::make_unique<SetWallpaperCommand>();
}
