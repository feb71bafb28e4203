/*
 * Adds a texture and a strength to the shared filter dialog and turns them into a call of
 * PixelFilters::texture.
 */
#include "BuiltinCommands.h"

#include "FilterDialog.h"
#include "FilterDialogCommand.h"

namespace {
// Lays a texture of the editor's own over the image.
class TextureCommand : public FilterDialogCommand
{
public:
    TextureCommand() : FilterDialogCommand("actionTexture") {}

protected:
    void addSettings(FilterDialog &dialog, const CommandContext &) override
    {
        // filter() casts the position in this list straight to PixelFilters::Texture, so the
        // entries must keep the order of that enum's values.
        dialog.addChoice(
            QStringLiteral("texture"), FilterDialog::tr("Texture:"),
            {FilterDialog::tr("Canvas"), FilterDialog::tr("Paper"), FilterDialog::tr("Brick")});
        dialog.addSlider(QStringLiteral("strength"), FilterDialog::tr("Strength:"), 0, 100, 40,
                         QStringLiteral(" %"));
    }

    Filter filter(const FilterDialog &dialog) const override
    {
        const auto kind = PixelFilters::Texture(dialog.value(QStringLiteral("texture")));
        const int strength = dialog.value(QStringLiteral("strength"));
        // The kind and strength are captured by value, so the filter does not need the dialog
        // later. The place is passed on to texture() here, where the relief and stylize filters
        // ignore it.
        return [kind, strength](const QImage &image, const PixelFilters::Place *place,
                                OperationProgress *progress) {
            return PixelFilters::texture(image, kind, strength, place, progress);
        };
    }
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::textureCommand()
{
    return std::make_unique<TextureCommand>();
}
