/*
 * Shows a menu of the pointer's shapes with the current one checked, and gives the chosen one to
 * the shared PointerTool.
 */
#include "BuiltinCommands.h"

#include "PointerTool.h"
#include "ToolManager.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QMenu>

namespace {
// Chooses the shape the pointer drags, from a small menu of checkable entries at the cursor.
class SetShapeCommand : public Command
{
public:
    SetShapeCommand() : Command("actionSet_shape", NeedsDocument) {}

    void run(const CommandContext &) override
    {
        PointerTool *pointer = ToolManager::instance()->pointerTool();
        QMenu menu;
        // The menu owns the group, so it goes when the menu does. An action group is exclusive by
        // default, so one entry at most is checked.
        auto *group = new QActionGroup(&menu);
        // The texts are only marked for translation here; the loop below looks them up on each
        // run, in the language then in use.
        const struct
        {
            PointerTool::Shape shape;
            const char *text;
        } shapes[] = {
            {PointerTool::Rectangle, QT_TRANSLATE_NOOP("MainWindow", "Rectangle")},
            {PointerTool::Ellipse, QT_TRANSLATE_NOOP("MainWindow", "Ellipse")},
            {PointerTool::RoundedRectangle, QT_TRANSLATE_NOOP("MainWindow", "Rounded Rectangle")}};
        for (const auto &entry : shapes) {
            QAction *action = menu.addAction(QApplication::translate("MainWindow", entry.text));
            action->setCheckable(true);
            action->setChecked(pointer->shape() == entry.shape);
            // The entry carries its shape as an int, which is cast back once the menu closes.
            action->setData(int(entry.shape));
            group->addAction(action);
        }
        // exec() returns null when the menu is dismissed, and the pointer then keeps its shape.
        if (const QAction *chosen = menu.exec(QCursor::pos()))
            pointer->setShape(PointerTool::Shape(chosen->data().toInt()));
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::setShapeCommand()
{
    return std::make_unique<SetShapeCommand>();
}
