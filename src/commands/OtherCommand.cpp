/*
 * Lets the user type a convolution kernel and runs it over the image. addSettings() fills the
 * kernel editor from the values kept in the command and ties the size and preset boxes to it;
 * filter() copies the editor's numbers into a function, and accepted() stores them for the next
 * run. The command object therefore carries state between runs, while the editor belongs to one
 * dialog only.
 */
#include "BuiltinCommands.h"

#include "FilterDialog.h"
#include "FilterDialogCommand.h"
#include "KernelEdit.h"

#include <QComboBox>

namespace {

struct Preset
{
    int order;
    // Row by row, order x order values: nine for order 3.
    std::vector<int> kernel;
    int offset;
};

const std::vector<Preset> &presets()
{
    // In the order of the preset box after its Custom entry. The weights add up to 1, 1, 0 and 9,
    // which is why the divisor matters when one is chosen.
    static const std::vector<Preset> list = {
        {3, {0, -1, 0, -1, 5, -1, 0, -1, 0}, 0},     // sharpen
        {3, {-2, -1, 0, -1, 1, 1, 0, 1, 2}, 0},      // emboss
        {3, {-1, -1, -1, -1, 8, -1, -1, -1, -1}, 0}, // edge
        {3, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 0},         // box blur
    };
    return list;
}

// A convolution of the user's own numbers, with presets; the last kernel comes back next time.
class OtherCommand : public FilterDialogCommand
{
public:
    OtherCommand() : FilterDialogCommand("actionOther") {}

protected:
    void addSettings(FilterDialog &dialog, const CommandContext &) override
    {
        dialog.addChoice(QStringLiteral("size"), FilterDialog::tr("Size:"),
                         {FilterDialog::tr("3 x 3"), FilterDialog::tr("5 x 5")});
        dialog.addChoice(QStringLiteral("preset"), FilterDialog::tr("Preset:"),
                         {FilterDialog::tr("Custom"), FilterDialog::tr("Sharpen"),
                          FilterDialog::tr("Emboss"), FilterDialog::tr("Edge"),
                          FilterDialog::tr("Box blur")});
        edit = new KernelEdit;
        edit->setObjectName(QStringLiteral("kernelEdit"));
        dialog.addWidget(QStringLiteral("kernel"), FilterDialog::tr("Kernel:"), edit);
        // The order is set before the numbers, so that the editor has the right size when they
        // arrive.
        edit->setOrder(lastOrder);
        edit->setKernel(lastOrder, lastKernel);
        edit->setDivisor(lastAutomatic, lastDivisor);
        edit->setOffset(lastOffset);
        // Connected after the stored values are in, so that restoring them does not count as a
        // change by the user.
        QObject::connect(edit, &KernelEdit::changed, &dialog, &FilterDialog::changed);
        auto *size = dialog.findChild<QComboBox *>(QStringLiteral("sizeCombo"));
        // Set before its signal is connected, so that it does not call setOrder() on the kernel
        // just restored.
        size->setCurrentIndex(lastOrder == 5 ? 1 : 0);
        KernelEdit *kernel = edit;
        QObject::connect(size, qOverload<int>(&QComboBox::currentIndexChanged), kernel,
                         [kernel](int index) { kernel->setOrder(index == 1 ? 5 : 3); });
        auto *preset = dialog.findChild<QComboBox *>(QStringLiteral("presetCombo"));
        QObject::connect(preset, qOverload<int>(&QComboBox::currentIndexChanged), kernel,
                         [kernel, size](int index) {
                             // Custom is index 0 and keeps the numbers as they are; Sharpen is
                             // index 1 and so takes presets()[0].
                             if (index < 1)
                                 return;
                             const Preset &chosen = presets()[size_t(index - 1)];
                             // Each preset is 3 x 3. The size box goes first, because its change
                             // calls setOrder(3), which must not come after the preset's numbers.
                             size->setCurrentIndex(0);
                             kernel->setKernel(chosen.order, chosen.kernel);
                             kernel->setDivisor(true, 1);
                             kernel->setOffset(chosen.offset);
                         });
    }

    Filter filter(const FilterDialog &) const override
    {
        // Copied here, so that the returned function does not touch the editor while it works.
        const int order = edit->order();
        const std::vector<int> kernel = edit->kernel();
        const int divisor = edit->divisor();
        const int offset = edit->offset();
        return [order, kernel, divisor, offset](const QImage &image, const PixelFilters::Place *,
                                                OperationProgress *progress) {
            return PixelFilters::convolve(image, order, kernel, divisor, offset, progress);
        };
    }

    // Called with the dialog still there, as the editor is read once more.
    void accepted(const FilterDialog &) override
    {
        lastOrder = edit->order();
        lastKernel = edit->kernel();
        lastAutomatic = edit->automaticDivisor();
        lastDivisor = edit->divisor();
        lastOffset = edit->offset();
    }

private:
    // Valid while the dialog is open.
    KernelEdit *edit = nullptr;
    int lastOrder = 3;
    // Only the centre has weight, so until numbers are entered a pixel's neighbours add nothing.
    std::vector<int> lastKernel{0, 0, 0, 0, 1, 0, 0, 0, 0};
    bool lastAutomatic = true;
    int lastDivisor = 1;
    int lastOffset = 0;
};
} // namespace

std::unique_ptr<Command> BuiltinCommands::otherCommand()
{
    return std::make_unique<OtherCommand>();
}
