/*
 * Supplies the settings of a frame and the filter that draws it, while the base class runs the
 * dialog and applies the result. The style travels as the index of its name in the list, so that
 * list, the showOnlyFor condition and the comparisons in filter must agree: 0 is raised, 1 sunken,
 * 2 plain.
 */
#include "BuiltinCommands.h"

#include "ColorBoxWidget.h"
#include "FilterDialog.h"
#include "FilterDialogCommand.h"
#include "ToolPalette.h"

namespace {
// A frame inside the image's edge: a raised or sunken bevel, or a band of one colour.
class FrameCommand : public FilterDialogCommand
{
public:
    FrameCommand() : FilterDialogCommand("actionFrame") {}

protected:
    void addSettings(FilterDialog &dialog, const CommandContext &context) override
    {
        dialog.addChoice(QStringLiteral("style"), FilterDialog::tr("Style:"),
                         {FilterDialog::tr("Raised bevel"), FilterDialog::tr("Sunken bevel"),
                          FilterDialog::tr("Plain")});
        const QSize size = context.canvas->image().size();
        // Beyond half the shorter side, opposite bands would overlap; the minimum of 1 keeps the
        // slider's range valid for a one-pixel image. An 800 x 600 image allows 300 and starts at
        // 12, a 20 x 10 image allows 5 and starts there.
        const int widest = qMax(1, qMin(size.width(), size.height()) / 2);
        dialog.addSlider(QStringLiteral("width"), FilterDialog::tr("Width:"), 1, qMin(widest, 500),
                         qMin(widest, 12), QStringLiteral(" px"));
        // Without a palette, black is the starting colour.
        dialog.addColour(QStringLiteral("colour"), FilterDialog::tr("Colour:"),
                         context.palette ? context.palette->colours()->primaryColor()
                                         : QColor(Qt::black));
        dialog.showOnlyFor(QStringLiteral("colour"), QStringLiteral("style"), {2});
    }

    Filter filter(const FilterDialog &dialog) const override
    {
        const int style = dialog.value(QStringLiteral("style"));
        const int width = dialog.value(QStringLiteral("width"));
        const QColor colour = dialog.colour(QStringLiteral("colour"));
        // The place is passed on because a frame depends on where a pixel lies in the whole
        // document, which a sample alone does not tell.
        return [style, width, colour](const QImage &image, const PixelFilters::Place *place,
                                      OperationProgress *progress) {
            if (style == 2)
                return PixelFilters::plainFrame(image, width, colour, place, progress);
            return PixelFilters::bevel(image, width, style == 0, place, progress);
        };
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::frameCommand()
{
    return std::make_unique<FrameCommand>();
}
