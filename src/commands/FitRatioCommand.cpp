/*
 * Takes a ratio, picked or typed, and replaces the selection by a rectangle of that ratio; the
 * image is not touched. run parses and checks the text, and fitted does the geometry. Whatever the
 * selection's shape was, only its bounding box counts.
 */
#include "BuiltinCommands.h"

#include "PaintWidget.h"

#include <QApplication>
#include <QInputDialog>
#include <QRegularExpression>

namespace {
// Cuts the selection's box to an aspect ratio, keeping its centre.
class FitRatioCommand : public Command
{
public:
    FitRatioCommand() : Command("actionFit_ratio", NeedsSelection) {}

    void run(const CommandContext &context) override
    {
        bool ok = false;
        const QString text = QInputDialog::getItem(
            context.dialogParent, QApplication::translate("MainWindow", "Fit Ratio"),
            QApplication::translate("MainWindow", "Width to height:"),
            {QStringLiteral("1:1"), QStringLiteral("4:3"), QStringLiteral("3:2"),
             QStringLiteral("16:9")},
            0, true, &ok);
        if (!ok || !context.canvas)
            return;
        // Matches two unsigned numbers with a colon, slash or x between them, such as "16 : 9",
        // "1.85/1" or "3x2". Other text leaves both numbers at 0, so the check below turns it away
        // together with "4:0", which would divide by zero.
        const QRegularExpressionMatch match =
            QRegularExpression(
                QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*[:/x]\\s*(\\d+(?:\\.\\d+)?)\\s*$"))
                .match(text);
        const double width = match.hasMatch() ? match.captured(1).toDouble() : 0;
        const double height = match.hasMatch() ? match.captured(2).toDouble() : 0;
        if (!(width > 0) || !(height > 0)) {
            context.showError(
                QApplication::translate("MainWindow", "%1 is not a ratio such as 4:3.").arg(text));
            return;
        }
        PaintWidget *canvas = context.canvas;
        canvas->setSelection(fitted(canvas->selection(), width / height));
    }

    static SelectionMask fitted(const SelectionMask &selection, double ratio)
    {
        const QRect box = selection.boundingRect();
        QSize size = box.size();
        // Only one side shrinks, so the cut is never larger than the box. At 4:3, a 300 x 100 box
        // is too wide (300 > 133.3) and becomes 133 x 100, while 100 x 300 becomes 100 x 75. qMax
        // keeps one pixel at extreme ratios: 10 x 10 at 1000:1 gives 10 x 1.
        if (size.width() > size.height() * ratio)
            size.setWidth(qMax(1, qRound(size.height() * ratio)));
        else
            size.setHeight(qMax(1, qRound(size.width() / ratio)));
        QRect cut(QPoint(0, 0), size);
        cut.moveCenter(box.center());
        return SelectionMask::rectangle(selection.size(), cut);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::fitRatioCommand()
{
    return std::make_unique<FitRatioCommand>();
}
