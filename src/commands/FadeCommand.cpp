#include "BuiltinCommands.h"

#include "FilterDialog.h"
#include "PaintWidget.h"
#include "PixelFilters.h"

namespace {
// Blends the last filter's or adjustment's result with the image before it; the blend replaces
// that step, so that one undo goes back to before the filter.
class FadeCommand : public Command
{
public:
    FadeCommand() : Command("actionFade", NeedsFadableStep) {}

    void run(const CommandContext &context) override
    {
        const QImage before = context.canvas->fadeBefore();
        const QImage after = context.canvas->image();
        if (before.isNull())
            return;
        const QString title = ImageOperationCommand::title(context, actionName());
        FilterDialog dialog(title, context.canvas, context.dialogParent);
        dialog.addSlider(QStringLiteral("opacity"), FilterDialog::tr("Opacity:"), 0, 100, 100,
                         QStringLiteral(" %"));
        const QSize size = before.size();
        dialog.setPreviewMaker([&dialog, before, size]() -> PaintWidget::PlacedPreview {
            const int opacity = dialog.value(QStringLiteral("opacity"));
            // The pixels shown are the filter's result; the image before it is gathered at the
            // same places.
            return [opacity, before, size](const QImage &pixels, const std::vector<int> &columns,
                                           const std::vector<int> &rows) {
                const PixelFilters::Place place{size, columns, rows};
                return PixelFilters::blend(PixelFilters::gathered(before, place), pixels, opacity);
            };
        });
        if (dialog.exec() != QDialog::Accepted)
            return;
        const int opacity = dialog.value(QStringLiteral("opacity"));
        context.applyToImage(
            title,
            [before, after, opacity](const QImage &, OperationProgress &progress) {
                return PixelFilters::blend(before, after, opacity, &progress);
            },
            CommandContext::FadeStep);
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::fadeCommand()
{
    return std::make_unique<FadeCommand>();
}
